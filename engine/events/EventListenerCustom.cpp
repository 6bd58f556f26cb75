/*
 * Builds a custom-event listener and hands it back autoreleased, so a caller registers or retains
 * it to keep it.
 */
#include "engine/events/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return autoreleased(new EventListenerCustom(eventName, std::move(callback)));
}

}  // namespace engine
