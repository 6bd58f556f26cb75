#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/sdl/OffscreenView.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::ColorF;
using engine::ParticleSystem;
using engine::Point;

class ParticleSystemTest : public testing_support::PixelFixture {
protected:
    // The level-passed screen's star burst.
    ParticleSystem* starBurst() {
        ParticleSystem* burst = ParticleSystem::createExplosion();
        burst->setTexture(engine::TextureCache::getInstance().addImage("gf_star_lizi.png"));
        burst->setTotalParticles(800);
        const ColorF yellow(253 / 255.0f, 227 / 255.0f, 3 / 255.0f, 1);
        burst->setStartColor(yellow);
        burst->setEndColor(yellow);
        burst->setStartColorVar(ColorF(0, 0, 0, 1));
        burst->setEndColorVar(ColorF(0, 0, 0, 1));
        burst->setStartSize(25);
        burst->setLife(1.0f);
        burst->setGravity(Point(0, -150));
        burst->setSpeed(150);
        burst->setSpeedVar(20);
        burst->setPosition(320, 700);
        burst->setAutoRemoveOnFinish(true);
        return burst;
    }
    std::vector<unsigned> countsOverTime(ParticleSystem* burst) {
        std::vector<unsigned> counts;
        for (int i = 0; i < 150; ++i) {
            stepFrames(1);
            counts.push_back(burst->getParticleCount());
        }
        return counts;
    }
};

TEST_F(ParticleSystemTest, ExplosionIsAShortBurstThatRemovesItself) {
    engine::RefPtr<ParticleSystem> burst = starBurst();
    scene()->addChild(burst);
    stepFrames(7);  // 0.117 s: the 0.1 s emission is over
    EXPECT_EQ(burst->getParticleCount(), 800u);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParent(), scene());
    // Lives are 1 ± 0.5 s: by 0.6 s none has died yet only if the shortest lives were above it.
    stepFrames(50);
    EXPECT_LT(burst->getParticleCount(), 800u);
    EXPECT_GT(burst->getParticleCount(), 0u);
    const int ink = inkInside(scene(), engine::Color8::black());
    EXPECT_GT(ink, 1000);
    step(1.0);
    EXPECT_TRUE(burst->isFinished());
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, SameSeedSameBurst) {
    // Held: each burst removes itself once finished, and its count is read until then.
    engine::Random::shared().seed(42);
    engine::RefPtr<ParticleSystem> first = starBurst();
    scene()->addChild(first);
    const std::vector<unsigned> a = countsOverTime(first);
    engine::Random::shared().seed(42);
    engine::RefPtr<ParticleSystem> second = starBurst();
    scene()->addChild(second);
    EXPECT_EQ(countsOverTime(second), a);
}

TEST_F(ParticleSystemTest, NeverMoreThanTheTotalAndNoEmissionOnceStopped) {
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(50);
    system->setEmissionRate(1000);
    system->setLife(10);
    system->setDuration(ParticleSystem::kDurationInfinity);
    scene()->addChild(system);
    step(0.5);
    EXPECT_EQ(system->getParticleCount(), 50u);
    EXPECT_TRUE(system->isActive());
    system->stopSystem();
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->stopSystem();
    step(0.5);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isFinished());
    // Without auto-removal a finished system stays.
    EXPECT_EQ(system->getParent(), scene());
}

// The star burst half a second in: launched at 150 ± 20 over 0.1 s without damping, every particle would be
// 52 to 85 units out, an even ring; the explosion's damping spreads them from near the centre out to that
// ring.
TEST_F(ParticleSystemTest, ExplosionFillsTheDiscInsteadOfARing) {
    auto inkByRadius = [](Point centre, float from, float to) {
        engine::OffscreenView::render();
        int ink = 0;
        for (int y = 0; y < 1136; ++y)
            for (int x = 0; x < 640; ++x) {
                const float r = Point(x + 0.5f, 1136 - y - 0.5f).distance(centre);
                if (r >= from && r < to && engine::OffscreenView::readPixel(x, y) != engine::Color8::black())
                    ++ink;
            }
        return ink;
    };
    ParticleSystem* burst = starBurst();
    scene()->addChild(burst);
    step(0.5);
    // Gravity has pulled the whole burst down by about 19 units.
    const Point centre(320, 700 - 19);
    EXPECT_GT(inkByRadius(centre, 10, 30), 400) << "the inner disc is reached";
    EXPECT_GT(inkByRadius(centre, 60, 95), 1000) << "and the fastest still get as far as undamped ones";

    burst->removeFromParent();
    ParticleSystem* ring = starBurst();
    ring->setDamping(0);
    ring->setDampingVar(0);
    scene()->addChild(ring);
    step(0.5);
    EXPECT_EQ(inkByRadius(centre, 10, 30), 0) << "undamped, the particles travel as one ring";
}

}  // namespace
