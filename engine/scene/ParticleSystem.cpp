/*
 * Emits short-lived particles, then moves, resizes and recolours them until their time runs out.
 * Entering the scene schedules update, which emits new particles by rate, steps the living ones
 * and finally removes the node if it is finished and set to auto-remove. Start and end values are
 * picked once per particle and stored as changes per second, so later edits to size, colour or
 * life settings affect only new particles, while gravity is read every frame. Drawing shows each
 * particle as a textured square.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"

namespace engine {

namespace {

float spread(float value, float variance) {
    return value + variance * Random::shared().nextSigned();
}

ColorF spreadColour(const ColorF& c, const ColorF& v) {
    return {std::clamp(spread(c.r, v.r), 0.0f, 1.0f), std::clamp(spread(c.g, v.g), 0.0f, 1.0f),
            std::clamp(spread(c.b, v.b), 0.0f, 1.0f), std::clamp(spread(c.a, v.a), 0.0f, 1.0f)};
}

// Draw colours and sizes are rounded to coarse steps so the renderer's baked pictures are shared among many
// particles; the steps are below what the eye tells apart in a moving burst.
float quantized(float v, float steps) {
    // With 31 steps, 0.5 becomes round(15.5) / 31 = 16/31, about 0.516.
    return std::round(std::clamp(v, 0.0f, 1.0f) * steps) / steps;
}

}  // namespace

ParticleSystem::ParticleSystem() {
    setAnchorPoint({0.5f, 0.5f});
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned total) {
    return createAutoreleased<ParticleSystem>(&ParticleSystem::initWithTotalParticles, total);
}

bool ParticleSystem::initWithTotalParticles(unsigned total) {
    if (!init()) return false;
    setTotalParticles(total);
    return true;
}

// While emissionRate_ is not positive, update derives the rate from these values: 700 particles in
// 0.1 seconds is 7000 per second. No texture is set here, and draw shows nothing while there is
// none.
ParticleSystem* ParticleSystem::createExplosion() {
    ParticleSystem* system = createWithTotalParticles(700);
    if (!system) return nullptr;
    system->duration_ = 0.1f;
    system->life_ = 1.0f;
    system->lifeVar_ = 0.5f;
    system->angle_ = 90;
    system->angleVar_ = 180;
    system->speed_ = 70;
    system->speedVar_ = 40;
    system->damping_ = 1.8f;
    system->dampingVar_ = 1.8f;
    system->startSize_ = 15;
    system->startSizeVar_ = 12;
    system->endSize_ = 2;
    system->endSizeVar_ = 2;
    system->startColor_ = {1.0f, 0.6f, 0.2f, 1.0f};
    system->startColorVar_ = {0.0f, 0.3f, 0.2f, 0.0f};
    system->endColor_ = {1.0f, 0.3f, 0.1f, 0.0f};
    system->endColorVar_ = {0, 0, 0, 0};
    return system;
}

void ParticleSystem::setTotalParticles(unsigned total) {
    total_ = total;
    // Reserving up front spares emit from reallocating. Lowering the total removes no living
    // particles; emission just waits until their number falls below it.
    particles_.reserve(total);
}

void ParticleSystem::onEnter() {
    // The base call comes first because it sets running_, which makes the update start unpaused.
    Node::onEnter();
    scheduleUpdate();
}

// Ends emission only: living particles play out their time, whereas resetSystem discards them and
// starts over.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emit() {
    Particle p;
    p.position = {spread(0, posVar_.x), spread(0, posVar_.y)};
    const float radians = spread(angle_, angleVar_) * std::numbers::pi_v<float> / 180.0f;
    const float speed = spread(speed_, speedVar_);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.damping = std::max(0.0f, spread(damping_, dampingVar_));
    p.timeLeft = std::max(0.0f, spread(life_, lifeVar_));
    p.size = std::max(0.0f, spread(startSize_, startSizeVar_));
    // The sentinel end size copies the size just picked, which makes sizeDelta 0.
    const float endSize =
        endSize_ == kStartSizeEqualToEndSize ? p.size : std::max(0.0f, spread(endSize_, endSizeVar_));
    p.colour = spreadColour(startColor_, startColorVar_);
    const ColorF end = spreadColour(endColor_, endColorVar_);
    // Avoids dividing by zero; a particle with no time left is removed later in the same update.
    // Otherwise the deltas are per second: size 15 shrinking to 2 over 2 seconds gives -6.5.
    const float life = p.timeLeft > 0 ? p.timeLeft : 1;
    p.sizeDelta = (endSize - p.size) / life;
    p.colourDelta = {(end.r - p.colour.r) / life, (end.g - p.colour.g) / life, (end.b - p.colour.b) / life,
                     (end.a - p.colour.a) / life};
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // kDurationInfinity is negative: without a rate, an endless system emits nothing.
    const float rate = emissionRate_ > 0 ? emissionRate_
                       : duration_ > 0   ? static_cast<float>(total_) / duration_
                                         : 0;
    if (active_ && rate > 0) {
        // The fraction carries over to the next frame: 7000 per second over 1/60 second is about
        // 116.67, so 116 are emitted and 0.67 is kept.
        emitCounter_ += rate * dt;
        while (particles_.size() < total_ && emitCounter_ >= 1) {
            emit();
            emitCounter_ -= 1;
        }
        // At capacity the backlog is dropped, so slots that free up later are not refilled in one
        // burst.
        if (particles_.size() >= total_) emitCounter_ = 0;
        elapsed_ += dt;
        // Checked after emitting, so a single frame longer than the whole duration still produces
        // particles.
        if (duration_ != kDurationInfinity && elapsed_ >= duration_) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. i stays put so that the moved particle is stepped too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Exponential decay makes damping independent of the frame rate: a damping of 1.8 leaves
        // about 17% of the speed after one second, however many frames that took.
        if (p.damping > 0) p.velocity = p.velocity * std::exp(-p.damping * dt);
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.colour = {p.colour.r + p.colourDelta.r * dt, p.colour.g + p.colourDelta.g * dt,
                    p.colour.b + p.colourDelta.b * dt, p.colour.a + p.colourDelta.a * dt};
        ++i;
    }

    if (autoRemove_ && isFinished() && getParent()) {
        // The scheduler is still iterating its updates: the node goes away when the frame's pool drains.
        retainUntilDrained();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    if (!texture_ || particles_.empty() || alpha <= 0) return;
    const Rect source(Point::zero(), texture_->getContentSize());
    const Color8 node = getColor();
    const BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Alpha;
    for (const Particle& p : particles_) {
        // Whole sizes let particles share pictures; anything below 0.5 rounds to 0 and is skipped.
        const float size = std::round(p.size);
        if (size <= 0) continue;
        // Alpha gets coarser steps than colour. Below about 1/30 it rounds to 0, and the particle
        // is not drawn.
        const ColorF c(quantized(p.colour.r * node.r / 255.0f, 31),
                       quantized(p.colour.g * node.g / 255.0f, 31),
                       quantized(p.colour.b * node.b / 255.0f, 31), quantized(p.colour.a * alpha, 15));
        if (c.a <= 0) continue;
        // The position is the square's centre: size 10 at (50, 50) starts at (45, 45).
        renderer.drawTexture(*texture_, source,
                             Rect(p.position.x - size / 2, p.position.y - size / 2, size, size), transform, c,
                             blend, false, false);
    }
}

}  // namespace engine
