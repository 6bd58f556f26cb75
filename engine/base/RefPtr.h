#pragma once

#include <utility>

namespace engine {

// Owning handle to a reference-counted object: retains on copy or assignment, releases on reset or
// destruction.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { retainObject(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    // Takes over the creator's reference of a fresh `new` (count one) instead of adding one, so the object
    // goes with the handle: `RefPtr<Touch>::adopt(new Touch(id, p))`.
    static RefPtr adopt(T* object) {
        RefPtr handle;
        handle.object_ = object;
        return handle;
    }

    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        if (object != object_) {
            T* previous = object_;
            object_ = object;
            retainObject();
            if (previous) previous->release();
        }
        return *this;
    }

    void reset() { *this = nullptr; }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }  // NOLINT: lets a handle stand where a raw pointer is expected

private:
    void retainObject() {
        if (object_) object_->retain();
    }
    void releaseObject() {
        if (object_) object_->release();
        object_ = nullptr;
    }

    T* object_ = nullptr;
};

}  // namespace engine
