#pragma once

#include "engine/base/Create.h"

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
    // Takes one more reference and hands it to the pool: the object lives on at least until the pool drains,
    // for an object that removes itself (and so loses its last owner) while a caller up the stack still uses
    // it.
    void retainUntilDrained();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

}  // namespace engine
