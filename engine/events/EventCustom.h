#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/events/Event.h"

namespace engine {

// A small integer stored directly in a user-data pointer (not a pointer to an integer), and back.
inline void* userDataFromInt(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}
inline int userDataToInt(const void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

// A named event with one user-data pointer.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}

    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* userData) { userData_ = userData; }
    // The user data read as an integer stored in the pointer.
    int getUserDataInt() const { return userDataToInt(userData_); }

private:
    std::string name_;
    void* userData_;
};

}  // namespace engine
