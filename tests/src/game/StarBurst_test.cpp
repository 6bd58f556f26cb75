/*
 * Checks the particle burst that showStarParticleEffect adds to a node: the colour its type gives
 * it, the values it carries and how it leaves the scene. The tests pass the scene as parent and
 * then look the bursts up among its children. Stepping the time by known amounts makes particle
 * counts and removals predictable.
 */
#include "game/StarBurst.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "tests/src/game/GameFixture.h"

namespace game {
namespace {

using engine::ColorF;

class StarBurstTest : public GameFixture {
protected:
    // Bursts come in child order. The pointers are not retained and a burst removes itself when
    // finished, so fetch the list again after each step.
    std::vector<engine::ParticleSystem*> bursts() {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : scene()->getChildren())
            if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(burst);
        return found;
    }
};

TEST_F(StarBurstTest, Palette) {
    // Types 0 to 4 have their own colours; numbers outside that range, such as 5, 7 and -1, fall
    // back to opaque white.
    const std::pair<int, ColorF> cases[] = {
        {0, {253 / 255.0f, 3 / 255.0f, 74 / 255.0f, 1}},
        {1, {1 / 255.0f, 0.8968254f, 13 / 255.0f, 1}},
        {2, {13 / 255.0f, 233 / 255.0f, 254 / 255.0f, 1}},
        {3, {214 / 255.0f, 1 / 255.0f, 1, 1}},
        {4, {253 / 255.0f, 227 / 255.0f, 3 / 255.0f, 1}},
        {5, {1, 1, 1, 1}},
        {7, {1, 1, 1, 1}},
        {-1, {1, 1, 1, 1}},
    };
    for (const auto& [type, colour] : cases)
        EXPECT_EQ(getColor4F(type), colour) << type;
}

TEST_F(StarBurstTest, BurstTakesTheGameValuesOverTheExplosion) {
    showStarParticleEffect(4, {120, 700}, "gf_star_lizi.png", scene(), 1);
    ASSERT_EQ(bursts().size(), 1u);
    engine::ParticleSystem* burst = bursts()[0];
    EXPECT_EQ(burst->getLocalZOrder(), 1);
    EXPECT_EQ(burst->getPosition(), engine::Point(120, 700));
    ASSERT_NE(burst->getTexture(), nullptr);
    EXPECT_EQ(burst->getTotalParticles(), 800u);
    EXPECT_EQ(burst->getStartColor(), getColor4F(4));
    EXPECT_EQ(burst->getEndColor(), getColor4F(4));
    EXPECT_EQ(burst->getStartColorVar(), ColorF(0, 0, 0, 1));
    EXPECT_EQ(burst->getEndColorVar(), ColorF(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(burst->getStartSize(), 25);
    EXPECT_FLOAT_EQ(burst->getLife(), 1);
    EXPECT_EQ(burst->getGravity(), engine::Point(0, -150));
    EXPECT_FLOAT_EQ(burst->getSpeed(), 150);
    EXPECT_FLOAT_EQ(burst->getSpeedVar(), 20);
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    // A short burst: all particles out within the explosion's emission time.
    step(0.2);
    // At 0.2 s emission is over, yet even the shortest life of 0.5 s has not run out, so all 800
    // are alive.
    EXPECT_EQ(burst->getParticleCount(), 800u);
    EXPECT_FALSE(burst->isActive());
}

// Three bursts half a second apart overlap for a while; each leaves on its own once its particles died.
TEST_F(StarBurstTest, OverlappingBurstsRemoveThemselves) {
    // Bursts start at 0, 0.5 and 1 s, and the loop ends at 1.5 s. Each lasts up to 0.1 + 1.5 = 1.6
    // s, so they end by 1.6, 2.1 and 2.6 s; the checks at 1.7, 2.2 and 2.7 s each find one fewer.
    for (int i = 0; i < 3; ++i) {
        showStarParticleEffect(7, {100.0f + 200 * i, 600}, "gf_star_lizi.png", scene(), 1);
        step(0.5);
    }
    EXPECT_EQ(bursts().size(), 3u);
    EXPECT_EQ(bursts()[0]->getStartColor(), ColorF(1, 1, 1, 1));
    // Particles live 1 ± 0.5 s after an emission of 0.1 s.
    step(0.2);
    EXPECT_EQ(bursts().size(), 2u);
    step(0.5);
    EXPECT_EQ(bursts().size(), 1u);
    step(0.5);
    EXPECT_TRUE(bursts().empty());
}

}  // namespace
}  // namespace game
