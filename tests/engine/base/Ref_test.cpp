/*
 * Checks how reference counts, autorelease pools and owning containers decide when an object dies.
 * The test types add one to a caller's counter in their destructor, so each step can be followed
 * by comparing deaths with the number expected so far. Most tests open a local pool first, which
 * takes the autoreleased objects, and then drain it to drop the references it holds.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace {

// Starts with one reference, owned by whoever called new; create hands that reference to the pool.
// The counter must outlive the object, because the destructor writes to it.
struct Tracked : engine::Ref {
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    static Tracked* create(int* deaths) { return engine::autoreleased(new Tracked(deaths)); }
    int* deaths_;
};

// Made the usual way: default constructor, then an initialiser that can refuse.
struct Initialised : engine::Ref {
    ~Initialised() override { ++*deaths_; }
    bool init(int* deaths, int value) {
        // Stored before the value is judged, so the destructor of a refused object has a counter
        // to increment.
        deaths_ = deaths;
        value_ = value;
        return value >= 0;
    }
    // Doubles the value, so 4 arriving as 8 proves that the named initialiser ran instead of init.
    bool initTwice(int* deaths, int value) { return init(deaths, 2 * value); }
    int* deaths_ = nullptr;
    int value_ = 0;
};

TEST(Ref, CreateAutoreleasedRunsTheInitialiserAndDropsARefusedObject) {
    engine::AutoreleasePool pool;
    int deaths = 0;
    Initialised* made = engine::createAutoreleased<Initialised>(&deaths, 4);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value_, 4);
    Initialised* named = engine::createAutoreleased<Initialised>(&Initialised::initTwice, &deaths, 4);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->value_, 8);
    EXPECT_EQ(engine::createAutoreleased<Initialised>(&deaths, -1), nullptr);
    EXPECT_EQ(deaths, 1);  // the refused one, at once
    // The refused object is not in the pool; draining the other two takes deaths from 1 to 3.
    EXPECT_EQ(pool.size(), 2u);
    pool.drain();
    EXPECT_EQ(deaths, 3);
}

TEST(Ref, AdoptTakesOverTheCreatorsReference) {
    int deaths = 0;
    {
        auto handle = engine::RefPtr<Tracked>::adopt(new Tracked(&deaths));
        EXPECT_EQ(handle->getReferenceCount(), 1u);
        engine::RefPtr<Tracked> copy = handle;
        EXPECT_EQ(handle->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, RetainUntilDrainedOutlivesTheLastOwner) {
    engine::AutoreleasePool pool;
    int deaths = 0;
    auto* object = new Tracked(&deaths);
    object->retainUntilDrained();
    // Drops the creator's reference, leaving the pool's as the last one, so the object survives
    // until the drain.
    object->release();
    EXPECT_EQ(deaths, 0);
    pool.drain();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    engine::AutoreleasePool pool;
    int deaths = 0;
    Tracked* kept = Tracked::create(&deaths);
    Tracked::create(&deaths);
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
        // Runs while the pool is draining and passes the child's only reference to it, so the
        // child joins the pool in the middle of the drain.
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
    // The copy holds its own references. Clearing list therefore kills nothing, while erasing from
    // the copy afterwards removes an element's last reference and kills it at once.
    engine::RefVector<Tracked> copy = list;
    list.clear();
    EXPECT_EQ(deaths, 0);
    copy.erase(0);
    EXPECT_EQ(deaths, 1);
    copy.clear();
    handle.reset();
    EXPECT_EQ(deaths, 3);
}

}  // namespace
