#pragma once
// The one shared uniform random generator of the game. Seeded from the clock unless
// --seed (or a test) sets it, so a run can be reproduced.
#include <cstdint>

namespace pf {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive if the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
};

} // namespace pf
