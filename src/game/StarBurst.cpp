/*
 * Maps a colour number to a fixed colour and throws an explosion of particles in it, which gravity
 * pulls down and which needs no further calls once started.
 */
#include "game/StarBurst.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextureCache.h"

namespace game {

engine::ColorF getColor4F(int colourType) {
    switch (colourType) {
        case 0:
            return {253 / 255.0f, 3 / 255.0f, 74 / 255.0f, 1};
        case 1:
            return {1 / 255.0f, 0.8968254f, 13 / 255.0f, 1};
        case 2:
            return {13 / 255.0f, 233 / 255.0f, 254 / 255.0f, 1};
        case 3:
            return {214 / 255.0f, 1 / 255.0f, 1, 1};
        case 4:
            return {253 / 255.0f, 227 / 255.0f, 3 / 255.0f, 1};
        default:
            return {1, 1, 1, 1};
    }
}

void showStarParticleEffect(int colourType, engine::Point position, const std::string& textureFile,
                            engine::Node* parent, int zOrder) {
    engine::ParticleSystem* burst = engine::ParticleSystem::createExplosion();
    parent->addChild(burst, zOrder);
    burst->setTexture(engine::TextureCache::getInstance().addImage(textureFile));
    burst->setTotalParticles(800);
    const engine::ColorF colour = getColor4F(colourType);
    // The variance touches alpha alone, so the particles keep the exact colour and differ only in
    // transparency.
    const engine::ColorF alphaOnly(0, 0, 0, 1);
    burst->setStartColor(colour);
    burst->setEndColor(colour);
    burst->setStartColorVar(alphaOnly);
    burst->setEndColorVar(alphaOnly);
    burst->setStartSize(25);
    burst->setLife(1.0f);
    // Gravity nearly balances the launch speed over one second: a particle shot straight up at 150
    // has slowed to 0 by then, 75 units above its start.
    burst->setGravity({0, -150});
    burst->setSpeed(150);
    burst->setSpeedVar(20);
    burst->setPosition(position);
    burst->setAutoRemoveOnFinish(true);
}

}  // namespace game
