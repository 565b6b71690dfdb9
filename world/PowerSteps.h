#pragma once
// trunc(pow(v, power)) for v in [0, top], in single precision, without calling pow
// per sample. The truncated power only changes at a few values of v; the smallest
// float reaching each whole number is found once, by bisection over the floats with
// pow itself, so the steps are exactly where pow puts them. Outside [0, top] (or
// for NaN) it falls back to pow.
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "world/CellCoord.h"

// A float truncated toward zero; NaN gives 0 and values beyond an int saturate.
inline int32_t TruncateFloat(float v) {
    if (std::isnan(v)) return 0;
    return TruncateToInt(v).value_or(v > 0 ? INT32_MAX : INT32_MIN);
}

class PowerSteps {
public:
    PowerSteps(float top, float power) : top_(top), power_(power) {
        if (!(top > 0.0f) || !(power > 0.0f) || !std::isfinite(top)) return;
        const int32_t last = Direct(top);
        for (int32_t k = 1; k <= last && k < kMaxSteps; ++k) steps_.push_back(FirstReaching(k));
        valid_ = last < kMaxSteps;
    }

    int32_t operator()(float v) const {
        if (!valid_ || !(v >= 0.0f && v <= top_)) return Direct(v);
        int32_t k = 0;
        for (float s : steps_) k += v >= s;
        return k;
    }

    // trunc(pow(v, power)) the plain way.
    int32_t Direct(float v) const { return TruncateFloat(std::pow(v, power_)); }

    const std::vector<float>& steps() const { return steps_; }

private:
    static constexpr int32_t kMaxSteps = 64;

    // The smallest float v in [0, top] with Direct(v) >= k. Non-negative floats order
    // like their bit patterns, so bisect those.
    float FirstReaching(int32_t k) const {
        uint32_t lo = 0, hi = std::bit_cast<uint32_t>(top_);  // Direct(lo) < k <= Direct(hi)
        while (hi - lo > 1) {
            uint32_t mid = lo + (hi - lo) / 2;
            (Direct(std::bit_cast<float>(mid)) >= k ? hi : lo) = mid;
        }
        return std::bit_cast<float>(hi);
    }

    float top_;
    float power_;
    bool valid_ = false;
    std::vector<float> steps_;
};
