/*
 * Builds the touch rows from the menu kit and wires each control to a handler that lives as long
 * as the owner. The toggle takes its first state from the stored player settings; a later change
 * goes through the store and then to the live player, while the two buttons pass straight to the
 * touch layout functions.
 */
#include "flow/config/ConfigTouchRows.h"

#include "flow/MenuKit.h"
#include "flow/config/TouchLayoutSettings.h"
#include "control/vp_FPInput.h"
#include "control/vp_FPInputSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace {

const glm::vec2 kButtonSize{220.0f, 40.0f};

// The store stays the one truth: read, change, store, then hand to the live player.
void SetCentreCrosshair(bool on) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    // Read afresh at each change, not kept from when the rows were built, so the copy that is
    // saved and applied carries the other fields as stored now.
    vp_FPInputSettings s = vp_FPInputSettings::Load(store);
    s.centreCrosshair = on;
    s.Save(store);
    if (vp_FPInput* input = pf::Engine::Get().FindObjectOfType<vp_FPInput>()) s.ApplyTo(*input);
}

} // namespace

float AddTouchRows(pf::Engine& e, pf::GameObject& parent, const pf::Lifetime& owner, float top, int depth) {
    const vp_FPInputSettings settings = vp_FPInputSettings::Load(pf::KeyValueStore::Default());
    float y = top;
    pf::Toggle* centre =
        menu_kit::AddToggleRow(e, parent, "lblCentreCrosshair", "Centre crosshair", "tglCentreCrosshair", y, depth);
    centre->SetIsOnWithoutNotify(settings.centreCrosshair);
    y -= menu_kit::kRowPitch + 4.0f;

    pf::Button* layout = menu_kit::AddButton(e, parent, "btnTouchLayout", "Touch layout", {-120.0f, y}, kButtonSize);
    pf::Button* reset = menu_kit::AddButton(e, parent, "btnResetLayout", "Reset layout", {120.0f, y}, kButtonSize);
    layout->depth = reset->depth = depth;

    centre->AddValueChanged(owner, [](bool on) { SetCentreCrosshair(on); });
    menu_kit::OnClick(*layout, owner, "OnButton_TouchLayout", [] { touch_layout::Enter(); });
    menu_kit::OnClick(*reset, owner, "OnButton_ResetLayout", [] { touch_layout::Reset(); });
    // Each of the two rows takes the pitch plus 4, so the result is top less two pitches and 8
    // units.
    return y - menu_kit::kRowPitch - 4.0f;
}
