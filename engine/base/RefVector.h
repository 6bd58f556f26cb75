/*
 * A vector of raw pointers that owns one reference per slot, so an object stored twice is retained
 * twice. Adding retains before the pointer goes in, and removal takes the pointer out before
 * releasing it. Moves and swaps pass references along without touching the counts.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A vector of reference-counted objects that retains every element it holds and releases it on removal.
template <typename T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    // The source is emptied so that its destructor does not release the references that moved
    // here.
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    ~RefVector() { clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The new elements are retained before the old ones are released, when copy goes out
            // of scope, so objects held by both vectors survive.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            items_.swap(other.items_);
        }
        return *this;
    }

    void pushBack(T* object) {
        // Stored objects must not be null, since they are dereferenced here and on removal.
        object->retain();
        items_.push_back(object);
    }
    void insert(size_t index, T* object) {
        object->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    // Removes the first occurrence; returns whether it was there.
    bool eraseObject(T* object) {
        auto it = std::find(items_.begin(), items_.end(), object);
        if (it == items_.end()) return false;
        items_.erase(it);
        // Released last, because this may delete the object, whose destructor could look at this
        // vector. The caller's pointer is then valid only if someone else holds a reference.
        object->release();
        return true;
    }
    void erase(size_t index) {
        T* object = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // The vector must not be empty, or the index wraps around.
    void popBack() { erase(items_.size() - 1); }
    void clear() {
        std::vector<T*> old;
        // Emptied before any release, so a destructor that reaches back here finds an empty
        // vector, not one being walked.
        old.swap(items_);
        for (T* object : old)
            object->release();
    }
    void swap(RefVector& other) noexcept { items_.swap(other.items_); }

    bool contains(const T* object) const {
        return std::find(items_.begin(), items_.end(), object) != items_.end();
    }
    long indexOf(const T* object) const {
        auto it = std::find(items_.begin(), items_.end(), object);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }
    // Throws std::out_of_range for a bad index; operator[] does not check.
    T* at(size_t index) const { return items_.at(index); }
    T* operator[](size_t index) const { return items_[index]; }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // Iteration yields raw pointers; the vector keeps them alive.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T*>& raw() const { return items_; }

private:
    // Run after the pointers have been copied in bulk, to give this vector its own references.
    void retainAll() {
        for (T* object : items_)
            object->retain();
    }
    std::vector<T*> items_;
};

}  // namespace engine
