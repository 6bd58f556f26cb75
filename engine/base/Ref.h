#pragma once

namespace engine {

// Intrusive reference count. Objects start with a count of one owned by their creator; `create` functions
// hand them back autoreleased, so the autorelease pool drops that first reference at the end of the frame
// unless somebody retained the object meanwhile.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands the creator's reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

}  // namespace engine
