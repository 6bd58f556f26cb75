#pragma once

#include <cstdint>

namespace engine {

// The program's one random source (xoshiro256**), seedable so a run can be repeated exactly.
// `next32` stands where a program would call arc4random, `nextUnit` where it would call the 48-bit generator.
class Random {
public:
    // The seed a fresh program starts with.
    static constexpr uint64_t kDefaultSeed = 0x5eed;

    static Random& shared();

    void seed(uint64_t seed);
    uint64_t getSeed() const { return seed_; }
    // Uniform over all 32-bit values.
    uint32_t next32();
    // Uniform in [0, 1).
    double nextUnit();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t below(uint32_t bound);
    // Uniform in [-1, 1), for variances.
    float nextSigned() { return static_cast<float>(nextUnit() * 2.0 - 1.0); }

private:
    Random();
    uint64_t next64();

    uint64_t state_[4] = {};
    uint64_t seed_ = 0;
};

}  // namespace engine
