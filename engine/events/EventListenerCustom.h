/*
 * Ties one event name to one callback, both given at creation, with the callback reachable only by
 * the dispatcher as a friend.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

// Hears custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return eventName_; }
    // An empty std::function converts to false, so a listener created without a callback is
    // refused at registration.
    bool checkAvailable() const override { return static_cast<bool>(callback_); }

private:
    friend class EventDispatcher;
    EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback)
        : EventListener(Type::Custom), eventName_(eventName), callback_(std::move(callback)) {}

    std::string eventName_;
    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
