/*
 * Ties a slider and a toggle to a single stored number, in which 0 means follow the display and a
 * positive value is the player's own scale. Reads and writes of it go through the running GUI
 * system when there is one, and straight to the settings store otherwise. Each control's handler
 * sets the other without notifying, so a change does not bounce back and store a second time.
 */
#include "flow/config/ConfigUiScaleRow.h"

#include <algorithm>

#include "flow/MenuKit.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiScale.h"

namespace {


float StoredSetting() {
    if (const pf::GuiSystem* gui = pf::GuiSystem::Current()) return gui->uiScaleSetting();
    return pf::UiScale::NormalizeSetting(pf::KeyValueStore::Default().GetNumber(pf::UiScale::kStoreKey, 0.0f));
}

// Without a GUI system the scale counts as 1. The clamp puts a scale beyond the slider's range at
// its nearer end, so 2.5 shows as 2.
float ShownScale() {
    const pf::GuiSystem* gui = pf::GuiSystem::Current();
    float scale = gui ? gui->uiScale() : 1.0f;
    return std::clamp(scale, pf::UiScale::kMinSetting, pf::UiScale::kMaxSetting);
}

void Store(float setting) {
    if (pf::GuiSystem* gui = pf::GuiSystem::Current()) gui->SetUiScaleSetting(setting);
    else pf::KeyValueStore::Default().SetFloat(pf::UiScale::kStoreKey, pf::UiScale::NormalizeSetting(setting));
}

} // namespace

float AddUiScaleRow(pf::Engine& e, pf::GameObject& window, const pf::Lifetime& owner, float top, int depth) {
    using namespace menu_kit;
    pf::Slider* slider = AddSliderRow(e, window, "lblUiScale", "Interface size", "sldUiScale", top,
                                      pf::UiScale::kMinSetting, pf::UiScale::kMaxSetting, 0.05f, TimesText, depth);
    pf::Toggle* follow = AddToggleRow(e, window, "lblUiScaleAuto", "Match display", "tglUiScaleAuto", top - kRowPitch, depth);
    follow->SetIsOnWithoutNotify(StoredSetting() == 0.0f);
    const float setting = StoredSetting();
    // A setting of 0 has no place on the slider, so the scale in effect is shown instead.
    slider->SetValueWithoutNotify(setting > 0.0f ? setting : ShownScale());

    pf::Ref<pf::Toggle> followRef(follow);
    pf::Ref<pf::Slider> sliderRef(slider);
    slider->AddValueChanged(owner, [followRef](float v) {
        Store(v);
        if (followRef) followRef->SetIsOnWithoutNotify(false);
    });
    follow->AddValueChanged(owner, [sliderRef](bool on) {
        if (!sliderRef) return;
        if (on) {
            Store(0.0f);
            // Must follow the Store above: read earlier, it would give the player's former scale,
            // not the display's.
            sliderRef->SetValueWithoutNotify(ShownScale());
        } else {
            Store(sliderRef->value());
        }
    });
    return top - 2.0f * kRowPitch;
}
