/*
 * Builds the comfort rows from top to bottom, fills them from the stored settings and then
 * connects each control to a handler. A handler does not keep settings of its own: it loads the
 * stored set, changes one field, saves the set and applies it to the live camera or input
 * component. The store therefore links the controls, and they need not know of each other.
 */
#include "flow/config/ConfigComfortControls.h"

#include <functional>

#include "flow/MenuKit.h"
#include "control/vp_FPInput.h"
#include "control/vp_FPInputSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPCameraSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

constexpr float kRowGap = 35.0f;       // between the toggle rows
// The slider sits 30 below its caption, which leaves 35, the same as kRowGap, down to the next
// row.
constexpr float kSliderGroup = 65.0f;  // a caption and its slider
constexpr float kCaptionGap = 30.0f;   // from a caption down to its slider

// Reads the stored settings, lets `edit` change one, stores them and hands them to
// the live camera: the store stays the one truth whichever control moved.
void EditCamera(const std::function<void(pf::FPCameraSettings&)>& edit) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    pf::FPCameraSettings s = pf::FPCameraSettings::Load(store);
    edit(s);
    s.Save(store);
    if (pf::FPCamera* camera = pf::Engine::Get().FindObjectOfType<pf::FPCamera>()) s.ApplyTo(*camera);
}

// The same round trip for the input settings. Loading the set anew for each edit keeps a change to
// one field from writing old values back over the others.
void EditInput(const std::function<void(vp_FPInputSettings&)>& edit) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    vp_FPInputSettings s = vp_FPInputSettings::Load(store);
    edit(s);
    s.Save(store);
    if (vp_FPInput* input = pf::Engine::Get().FindObjectOfType<vp_FPInput>()) s.ApplyTo(*input);
}

pf::Slider* AddRangeSlider(pf::Engine& e, pf::GameObject& parent, const char* name, float y, float lo, float hi,
                           float value, int depth) {
    pf::Slider* s = menu_kit::AddSlider(e, parent, name, {0.0f, y}, lo, hi, depth);
    // Showing the stored value is not a change made by the player, so no change is announced.
    s->SetValueWithoutNotify(value);
    return s;
}

pf::Toggle* AddToggleRow(pf::Engine& e, pf::GameObject& parent, const char* name, const char* text, float y, bool on,
                         int depth) {
    pf::Toggle* t = menu_kit::AddToggle(e, parent, name, {-120.0f, y}, depth);
    t->SetIsOnWithoutNotify(on);
    // Skips a three-letter prefix, so every name passed in must have at least three characters.
    const std::string label = std::string("lbl") + (name + 3);  // "tglInvertY" -> "lblInvertY"
    menu_kit::AddLabel(e, parent, label, text, {20.0f, y}, 24.0f)->depth = depth;
    return t;
}

} // namespace

float AddComfortControls(pf::Engine& e, pf::GameObject& window, const pf::Lifetime& owner, float top, int depth) {
    using menu_kit::AddLabel;
    const pf::FPCameraSettings camera = pf::FPCameraSettings::Load(pf::KeyValueStore::Default());
    const vp_FPInputSettings input = vp_FPInputSettings::Load(pf::KeyValueStore::Default());
    using CS = pf::FPCameraSettings;

    // y is the line of the current row and moves down by subtraction. With top = 0 the captions
    // stand at 0 and -65, their sliders at -30 and -95, the toggles at -130, -165 and -200, and
    // the function returns -235.
    float y = top;
    AddLabel(e, window, "lblFieldOfView", "Field of view", {0.0f, y}, 24.0f)->depth = depth;
    pf::Slider* fov = AddRangeSlider(e, window, "sldFieldOfView", y - kCaptionGap, CS::kMinFieldOfView,
                                     CS::kMaxFieldOfView, camera.fieldOfView, depth);
    // Set while no handler is attached yet, so any rounding of the shown value is not stored as an
    // edit.
    fov->wholeNumbers = true;
    y -= kSliderGroup;
    AddLabel(e, window, "lblSensitivity", "Mouse sensitivity", {0.0f, y}, 24.0f)->depth = depth;
    pf::Slider* sens = AddRangeSlider(e, window, "sldSensitivity", y - kCaptionGap, CS::kMinSensitivity,
                                      CS::kMaxSensitivity, camera.sensitivity, depth);
    y -= kSliderGroup;
    pf::Toggle* invert = AddToggleRow(e, window, "tglInvertY", "Invert mouse Y", y, camera.invertY, depth);
    y -= kRowGap;
    pf::Toggle* crouch = AddToggleRow(e, window, "tglToggleCrouch", "Toggle crouch", y, input.toggleCrouch, depth);
    y -= kRowGap;
    pf::Toggle* run = AddToggleRow(e, window, "tglToggleRun", "Toggle run", y, input.toggleRun, depth);

    // Attached last, when all the controls already hold their stored values. The handlers capture
    // neither the widgets nor the settings loaded above, only pass the new value on, so they do
    // not depend on this function's locals.
    fov->AddValueChanged(owner, [](float v) { EditCamera([v](CS& s) { s.fieldOfView = v; }); });
    sens->AddValueChanged(owner, [](float v) { EditCamera([v](CS& s) { s.sensitivity = v; }); });
    invert->AddValueChanged(owner, [](bool on) { EditCamera([on](CS& s) { s.invertY = on; }); });
    crouch->AddValueChanged(owner, [](bool on) { EditInput([on](vp_FPInputSettings& s) { s.toggleCrouch = on; }); });
    run->AddValueChanged(owner, [](bool on) { EditInput([on](vp_FPInputSettings& s) { s.toggleRun = on; }); });
    return y - kRowGap;
}
