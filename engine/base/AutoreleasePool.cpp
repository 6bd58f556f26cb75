/*
 * Keeps a stack of live autorelease pools, with the newest as the current one. Pools push
 * themselves on construction, and on destruction release what they hold before leaving the stack.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
}  // namespace

AutoreleasePool::AutoreleasePool() {
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    // The constructor pushes the new pool, so the stack is not empty at back() below.
    if (stack.empty()) {
        // Lives for the whole program; never destroyed so that late autoreleases stay valid.
        static AutoreleasePool* programPool = new AutoreleasePool();
        (void)programPool;
    }
    return *stack.back();
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // A release can run a destructor that autoreleases more objects; swapping first keeps add()
    // from growing the list being walked.
    draining.swap(objects_);
    for (Ref* object : draining)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
