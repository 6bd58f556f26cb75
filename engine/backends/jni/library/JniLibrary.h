#pragma once

namespace engine {

// The entry of a native library that a JVM loads (System.loadLibrary): its JNI_OnLoad, built only into
// such a library, keeps the VM (JniVm) and then calls onJniLibraryLoad, which the library defines, on the
// loading thread. It binds the library's native methods and installs its Java part; false fails the load
// (UnsatisfiedLinkError in Java).
bool onJniLibraryLoad();

}  // namespace engine
