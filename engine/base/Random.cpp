/*
 * Generates repeatable random numbers from four 64-bit words of state. Seeding expands one number
 * into those words, and the 32-bit, unit and bounded draws all advance the same state, so the
 * order of calls decides the values.
 */
#include "engine/base/Random.h"

namespace engine {

namespace {
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t splitMix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

Random& Random::shared() {
    static Random instance;
    return instance;
}

Random::Random() {
    seed(kDefaultSeed);
}

void Random::seed(uint64_t seed) {
    seed_ = seed;
    uint64_t mix = seed;
    // Successive outputs differ, so even seed 0 cannot leave the state all zero, which the
    // generator would never escape.
    for (auto& word : state_)
        word = splitMix(mix);
}

uint64_t Random::next64() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

uint32_t Random::next32() {
    return static_cast<uint32_t>(next64() >> 32);
}

double Random::nextUnit() {
    // Keeps 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(next64() >> 11) * 0x1.0p-53;
}

uint32_t Random::below(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject.
    uint64_t product = static_cast<uint64_t>(next32()) * bound;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound: for bound 6 it is 4, and draws whose low word is under 4 are
        // repeated. It is always less than bound, so the outer test skips the division for most
        // draws.
        const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(next32()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

}  // namespace engine
