/*
 * Shows a message box through a static Java method and falls back to the recording presenter when
 * the call does not find it.
 */
#include "programs/native/JavaMessageBox.h"

#include "engine/platform/JavaBridge.h"
#include "programs/host/java/JavaClasses.h"

namespace native {

void JavaMessageBox::present(const std::string& message, const std::string& title, Closed closed) {
    const engine::JavaValue shown = engine::JavaBridge::current().callStatic(
        hostClass(), "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V", {message, title});
    if (!shown.found) {
        // The fallback takes over closed, so returning here keeps it from being handled twice.
        fallback_.present(message, title, std::move(closed));
        return;
    }
    if (closed) closed();
}

}  // namespace native
