#pragma once
// Marsaglia's 32-bit xorshift (13, 17, 5). Our noise comes from here, seeded with
// fixed numbers, so every clip comes out the same sample for sample on every run
// and every standard library.
#include <cstdint>

struct XorShift32 {
    uint32_t state;

    // Zero would stick at zero forever.
    explicit XorShift32(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}

    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // White noise in [-1, 1).
    float Bipolar() { return float(int32_t(Next())) / 2147483648.0f; }
};
