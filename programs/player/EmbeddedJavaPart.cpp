/*
 * Brings up the process's JVM and binds the bridge class's callbacks on the first `get`, which
 * comes before `start` can call into Java.
 */
#include "programs/player/EmbeddedJavaPart.h"

#include <cstdlib>
#include <string>

#include "engine/backends/jni/embedded/JniEmbeddedVm.h"
#include "engine/base/Log.h"
#include "programs/host/java/GameNatives.h"
#include "programs/host/java/JavaClasses.h"

namespace player {

EmbeddedJavaPart* EmbeddedJavaPart::get() {
    // The initialiser runs once; a null result is kept too, so a failed start is not tried again.
    static EmbeddedJavaPart* part = []() -> EmbeddedJavaPart* {
        const char* jar = std::getenv("IDIOMWORDS_JAR");
        // A variable that is set but empty counts as unset.
        const std::string classPath = jar && *jar ? jar : PLAYER_JAVA_PART_JAR;
        if (!engine::JniEmbeddedVm::create({"-Djava.class.path=" + classPath})) return nullptr;
        // Kept until the process ends, as the JVM is.
        auto* made = new EmbeddedJavaPart;
        if (!native::bindGameNatives(made->bridge_)) {
            engine::log(engine::LogLevel::Error, "error! player: the Java part in %s has no bridge class",
                        classPath.c_str());
            delete made;
            return nullptr;
        }
        return made;
    }();
    return part;
}

void EmbeddedJavaPart::start() {
    bridge_.callStatic(native::bridgeClass(), "start", "()V", {});
}

}  // namespace player
