/*
 * Turns a stored setting and a display's dpi into one GUI factor: the setting is normalized first,
 * and the dpi counts only when that gives 0.
 */
#include "platform/ui/UiScale.h"

#include <algorithm>
#include <cmath>

namespace pf {

float UiScale::FromDpi(float dpi) {
    // Checked before the clamp, because std::clamp passes a NaN straight through.
    if (!std::isfinite(dpi) || dpi <= 0.0f) return 1.0f;
    return std::clamp(dpi / kBaseDpi, kMinFollow, kMaxFollow);
}

float UiScale::NormalizeSetting(float setting) {
    if (!std::isfinite(setting) || setting <= 0.0f) return 0.0f;
    return std::clamp(setting, kMinSetting, kMaxSetting);
}

float UiScale::Resolve(float setting, float dpi) {
    float chosen = NormalizeSetting(setting);
    return chosen > 0.0f ? chosen : FromDpi(dpi);
}

} // namespace pf
