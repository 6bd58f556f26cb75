/*
 * Follows reference-counted objects through autorelease pools, containers and handles by counting
 * how often their destructors run.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace {

struct Tracked : engine::Ref {
    // The counter is borrowed and must outlive the object, whose destructor writes to it.
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    static Tracked* create(int* deaths) {
        auto* object = new Tracked(deaths);
        object->autorelease();
        return object;
    }
    int* deaths_;
};

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    engine::AutoreleasePool pool;
    int deaths = 0;
    Tracked* kept = Tracked::create(&deaths);
    Tracked::create(&deaths);
    // This second reference survives the drain, which gives up only the pool's own; the other
    // object dies.
    kept->retain();
    pool.drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectsAutoreleasedDuringDrainWaitForTheNextDrain) {
    struct Resurrecting : engine::Ref {
        explicit Resurrecting(int* deaths) : child(new Tracked(deaths)) {}
        // Runs in the middle of a drain and hands the child to the pool, which must keep it for
        // the next drain.
        ~Resurrecting() override { child->autorelease(); }
        Tracked* child;
    };
    engine::AutoreleasePool pool;
    int deaths = 0;
    (new Resurrecting(&deaths))->autorelease();
    pool.drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(pool.size(), 1u);
    pool.drain();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, ContainersRetainTheirElements) {
    engine::AutoreleasePool pool;
    int deaths = 0;
    engine::RefVector<Tracked> list;
    list.pushBack(Tracked::create(&deaths));
    list.pushBack(Tracked::create(&deaths));
    engine::RefPtr<Tracked> handle = Tracked::create(&deaths);
    pool.drain();
    EXPECT_EQ(deaths, 0);
    // Copying retains each element again, so clearing the first list destroys nothing.
    engine::RefVector<Tracked> copy = list;
    list.clear();
    EXPECT_EQ(deaths, 0);
    // The pool and the first list have let go, so this was the last reference.
    copy.erase(0);
    EXPECT_EQ(deaths, 1);
    copy.clear();
    handle.reset();
    EXPECT_EQ(deaths, 3);
}

}  // namespace
