#pragma once

#include <utility>

namespace engine {

namespace detail {
// Hands a fresh object to the autorelease pool when its initialiser succeeded; deletes it otherwise.
template <typename T>
T* autoreleasedIf(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}
}  // namespace detail

// The usual body of a class's static `create`: builds a T with its default constructor, runs `bool init()`
// and hands the object back autoreleased; null (and the object deleted) when init fails. A class that hides
// its constructor befriends this form.
template <typename T>
T* createAutoreleased() {
    T* object = new T();
    return detail::autoreleasedIf(object, object->init());
}

// The same with arguments for `bool init(args...)`.
template <typename T, typename... Args>
requires(sizeof...(Args) > 0) && requires(T& object, Args&&... args) {
    object.init(std::forward<Args>(args)...);
}
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    return detail::autoreleasedIf(object, object->init(std::forward<Args>(args)...));
}

// The same with a named initialiser: createAutoreleased<Menu>(&Menu::initWithArray, items).
template <typename T, typename Owner, typename... Params, typename... Args>
T* createAutoreleased(bool (Owner::*initialiser)(Params...), Args&&... args) {
    T* object = new T();
    return detail::autoreleasedIf(object, (object->*initialiser)(std::forward<Args>(args)...));
}

// The body of `create` for a class whose constructor does all the work (actions, listeners, textures): hands
// the creator's reference of a fresh `new` to the autorelease pool.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine
