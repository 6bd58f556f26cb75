#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace engine {

// Point particles emitted from the node's origin, each a square of the texture that moves, changes size and
// colour over its life and dies. Particles live in the node's own coordinates. Emission runs for `duration`
// seconds (kDurationInfinity: until stopped) at the emission rate, never above the total particle count
// alive; the system is finished when emission has stopped and the last particle died, and then removes itself
// from its parent when auto-removal is on. Variances spread a value uniformly by ± the variance; random
// numbers come from engine::Random::shared(). Runs while the node is in the running scene.
class ParticleSystem : public Node {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    ParticleSystem();
    static constexpr float kDurationInfinity = -1;
    // An end size of this value keeps each particle's start size.
    static constexpr float kStartSizeEqualToEndSize = -1;

    // Nothing set: no particles, no emission.
    static ParticleSystem* createWithTotalParticles(unsigned total);
    // A short burst in all directions: all 700 particles (or the total set later) over 0.1 s, life 1 ± 0.5 s,
    // speed 70 ± 40 slowed by damping 1.8 ± 1.8 per second (so the particles spread over the whole disc
    // instead of travelling as one ring), any angle, size 15 ± 10 shrinking to 4 ± 3, warm colours with alpha
    // fading to 0, no gravity.
    static ParticleSystem* createExplosion();

    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }
    void setTotalParticles(unsigned total);
    unsigned getTotalParticles() const { return total_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // Particles per second; 0 (the explosion's setting) emits the total particle count evenly over the
    // duration.
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    // Direction of emission in degrees counter-clockwise from +x.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    // Fraction of its speed a particle loses per second, as in v' = -damping · v (0: none); gravity still
    // acts in full.
    void setDamping(float perSecond) { damping_ = perSecond; }
    float getDamping() const { return damping_; }
    void setDampingVar(float perSecond) { dampingVar_ = perSecond; }
    float getDampingVar() const { return dampingVar_; }
    // Acceleration in units per second squared.
    void setGravity(Point gravity) { gravity_ = gravity; }
    Point getGravity() const { return gravity_; }
    // Spread of the emission point.
    void setPosVar(Point variance) { posVar_ = variance; }
    Point getPosVar() const { return posVar_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    // Colours with components clamped to 0..1 after the variance.
    void setStartColor(const ColorF& colour) { startColor_ = colour; }
    const ColorF& getStartColor() const { return startColor_; }
    void setStartColorVar(const ColorF& colour) { startColorVar_ = colour; }
    const ColorF& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const ColorF& colour) { endColor_ = colour; }
    const ColorF& getEndColor() const { return endColor_; }
    void setEndColorVar(const ColorF& colour) { endColorVar_ = colour; }
    const ColorF& getEndColorVar() const { return endColorVar_; }
    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Emitting (the duration has not run out and the system was not stopped).
    bool isActive() const { return active_; }
    unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size()); }
    // Emission stopped, no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    void stopSystem();
    // Kills all particles and starts emitting again.
    void resetSystem();

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;

protected:
    bool initWithTotalParticles(unsigned total);

private:
    struct Particle {
        Point position;
        Point velocity;
        float damping;
        float size;
        float sizeDelta;
        ColorF colour;
        ColorF colourDelta;
        float timeLeft;
    };
    void emit();

    RefPtr<Texture> texture_;
    unsigned total_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    float damping_ = 0, dampingVar_ = 0;
    Point gravity_, posVar_;
    float startSize_ = 0, startSizeVar_ = 0;
    float endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    ColorF startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    bool additive_ = false;
    bool autoRemove_ = false;

    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
