/*
 * Builds the comfort rows of a settings window and wires each to the stored settings.
 * AddComfortControls loads both settings objects, creates the rows with their current values and
 * then attaches handlers. A moved control goes through EditCamera or EditInput, which load, change
 * one field, save and update the live object if there is one. Nothing is cached between changes,
 * so the rows cannot overwrite each other's values.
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


// Reads the stored settings, lets `edit` change one, stores them and hands them to
// the live camera: the store stays the one truth whichever control moved.
void EditCamera(const std::function<void(pf::FPCameraSettings&)>& edit) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    // Loaded afresh each time because Save takes the whole object: a copy kept from when the
    // window was built would put back old values of the other fields.
    pf::FPCameraSettings s = pf::FPCameraSettings::Load(store);
    edit(s);
    s.Save(store);
    // No camera is needed: without one the change is still stored.
    if (pf::FPCamera* camera = pf::Engine::Get().FindObjectOfType<pf::FPCamera>()) s.ApplyTo(*camera);
}

void EditInput(const std::function<void(vp_FPInputSettings&)>& edit) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    vp_FPInputSettings s = vp_FPInputSettings::Load(store);
    edit(s);
    s.Save(store);
    if (vp_FPInput* input = pf::Engine::Get().FindObjectOfType<vp_FPInput>()) s.ApplyTo(*input);
}

pf::Toggle* AddBox(pf::Engine& e, pf::GameObject& parent, const char* name, const char* text, float y, bool on,
                   int depth) {
    // Skips the first three characters, so every name passed in must start with a three-letter
    // prefix.
    const std::string label = std::string("lbl") + (name + 3);  // "tglInvertY" -> "lblInvertY"
    pf::Toggle* t = menu_kit::AddToggleRow(e, parent, label, text, name, y, depth);
    t->SetIsOnWithoutNotify(on);
    return t;
}

} // namespace

// Places five rows downward from top, each kRowPitch below the one before, and returns the y for
// the next free row, which is top minus five times kRowPitch. A caller can go on from there, and a
// row added here must lower y as well.
float AddComfortControls(pf::Engine& e, pf::GameObject& window, const pf::Lifetime& owner, float top, int depth) {
    using namespace menu_kit;
    const pf::FPCameraSettings camera = pf::FPCameraSettings::Load(pf::KeyValueStore::Default());
    const vp_FPInputSettings input = vp_FPInputSettings::Load(pf::KeyValueStore::Default());
    using CS = pf::FPCameraSettings;

    float y = top;
    pf::Slider* fov = AddSliderRow(e, window, "lblFieldOfView", "Field of view", "sldFieldOfView", y,
                                   CS::kMinFieldOfView, CS::kMaxFieldOfView, 0.0f, WholeText, depth);
    // Set without notifying, as showing a stored value is not a change by the player and should
    // not be saved again.
    fov->SetValueWithoutNotify(camera.fieldOfView);
    y -= kRowPitch;
    pf::Slider* sens = AddSliderRow(e, window, "lblSensitivity", "Mouse sensitivity", "sldSensitivity", y,
                                    CS::kMinSensitivity, CS::kMaxSensitivity, 0.5f, DecimalText, depth);
    sens->SetValueWithoutNotify(camera.sensitivity);
    y -= kRowPitch;
    pf::Toggle* invert = AddBox(e, window, "tglInvertY", "Invert mouse Y", y, camera.invertY, depth);
    y -= kRowPitch;
    pf::Toggle* crouch = AddBox(e, window, "tglToggleCrouch", "Toggle crouch", y, input.toggleCrouch, depth);
    y -= kRowPitch;
    pf::Toggle* run = AddBox(e, window, "tglToggleRun", "Toggle run", y, input.toggleRun, depth);

    // The outer lambda receives the new value, the inner one copies it and changes a single field.
    // Handlers are attached after the starting values are in place.
    fov->AddValueChanged(owner, [](float v) { EditCamera([v](CS& s) { s.fieldOfView = v; }); });
    sens->AddValueChanged(owner, [](float v) { EditCamera([v](CS& s) { s.sensitivity = v; }); });
    invert->AddValueChanged(owner, [](bool on) { EditCamera([on](CS& s) { s.invertY = on; }); });
    crouch->AddValueChanged(owner, [](bool on) { EditInput([on](vp_FPInputSettings& s) { s.toggleCrouch = on; }); });
    run->AddValueChanged(owner, [](bool on) { EditInput([on](vp_FPInputSettings& s) { s.toggleRun = on; }); });
    return y - kRowPitch;
}
