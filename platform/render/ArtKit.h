#pragma once
// Small helpers the game's generated pictures share: a fixed-seed pixel hash (so the
// art never changes between runs or platforms) and colour arithmetic.
#include <algorithm>
#include <cstdint>

#include "platform/render/Image.h"

namespace pf::art {

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// 0..1 from the hash of a pixel.
inline float Noise(int x, int y, uint32_t seed) { return float(Hash(uint32_t(x), uint32_t(y), seed) >> 8) / 16777216.0f; }

inline uint8_t Clamp8(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

inline Rgba Shade(Rgba c, float f) { return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a}; }

// From a (t = 0) to b (t = 1), alpha too.
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
            Clamp8(a.a + (b.a - a.a) * t)};
}

} // namespace pf::art
