#pragma once
// Named messages ("Damage", "Die") carry at most one value of any type.
#include <any>
#include <string_view>

namespace pf {

using MessageArg = std::any;

// The float a "Damage"-style message carries; ints are accepted too so a sender's
// literal type does not decide whether the receiver hears it.
inline bool MessageFloat(const MessageArg& arg, float* out) {
    if (const float* f = std::any_cast<float>(&arg)) { *out = *f; return true; }
    if (const double* d = std::any_cast<double>(&arg)) { *out = float(*d); return true; }
    if (const int* i = std::any_cast<int>(&arg)) { *out = float(*i); return true; }
    return false;
}

} // namespace pf
