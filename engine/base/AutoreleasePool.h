#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference to each object handed to it and releases them all at `drain`. The scene runner drains
// the current pool at the end of every frame. Pools nest: constructing one makes it current until it is
// destroyed, which lets a test or a tool scope the lifetime of autoreleased objects.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // The innermost pool; a program-wide one exists from first use.
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every held object; objects autoreleased while draining are kept for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
