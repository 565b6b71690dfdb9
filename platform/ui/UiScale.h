#pragma once
// How big the GUI draws: one factor for ImGui's font and style and for canvases laid
// out in pixels. By default it follows the display (96 dpi is 1, 192 dpi is 2,
// kept within 1..3 so a display that reports nonsense stays usable); a player's
// setting of 0.75..2 overrides that. The setting lives in the settings store under
// kStoreKey, 0 or absent meaning "follow the display".
#include <string_view>

namespace pf {

struct UiScale {
    static constexpr std::string_view kStoreKey = "ui.scale";
    static constexpr float kBaseDpi = 96.0f;
    static constexpr float kMinFollow = 1.0f;
    static constexpr float kMaxFollow = 3.0f;
    static constexpr float kMinSetting = 0.75f;
    static constexpr float kMaxSetting = 2.0f;

    // The scale that follows a display of that many dots per inch; a failed or
    // meaningless reading (zero, negative, not a number) gives 1.
    static float FromDpi(float dpi);
    // A setting as stored: 0 (follow the display) or a value within the setting's
    // range. Negative and non-finite values mean "follow"; others are clamped.
    static float NormalizeSetting(float setting);
    // What the GUI uses for that setting on that display.
    static float Resolve(float setting, float dpi);
};

} // namespace pf
