#include "platform/engine/Random.h"

#include <chrono>
#include <random>

namespace pf {

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}
} // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection sampling: unbiased for any range, and the same on every standard library.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = Generator()();
    } while (r >= limit);
    return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 gives both ends.
    return float(Generator()() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace pf
