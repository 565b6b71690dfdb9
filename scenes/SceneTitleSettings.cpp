// The title's settings window "wndTitleSettings": what a player sets before playing,
// the same rows the play scene's window has (volume, view and control comfort, the
// Display and Controls pages) with Back in place of Resume and Save and exit.
#include "flow/config/ConfigComfortControls.h"
#include "core/G_GameData.h"
#include "flow/MenuKit.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextureWidget.h"
#include "scenes/FlowScenes.h"

namespace {

constexpr int kWindowDepth = 20;
constexpr int kPageDepth = 30;

// Saves the settings when the window closes, as the play scene's window does.
class TitleSettingsWindow : public pf::ComponentT<TitleSettingsWindow> {
public:
    void OnDisable() override {
        if (!pf::Engine::Get().quitRequested()) G_GameData::Instance().ConfigData_LoadSave(false);
    }
};

} // namespace

pf::GameObject* BuildTitleSettings(pf::Engine& e, pf::GameObject& canvas) {
    using namespace menu_kit;
    pf::TextureWidget* panel =
        AddPanel(e, canvas, "wndTitleSettings", {0, 0}, {640, 600}, kPanelColor);
    panel->depth = kWindowDepth;
    pf::GameObject* window = panel->gameObject();
    auto* self = window->AddComponent<TitleSettingsWindow>();
    AddLabel(e, *window, "lblSettingsTitle", "Settings", {0, 262}, 36.0f)->depth = kWindowDepth;

    float y = 205.0f;
    pf::Slider* volume =
        AddSliderRow(e, *window, "lblVolume", "Volume", "sldVolume", y, 0.0f, 1.0f, 0.05f, PercentText, kWindowDepth);
    if (pf::AudioSystem* audio = pf::AudioSystem::Current()) volume->SetValueWithoutNotify(audio->masterVolume());
    volume->AddValueChanged(*self, [](float v) {
        if (pf::AudioSystem* audio = pf::AudioSystem::Current()) audio->SetMasterVolume(v);
    });
    AddComfortControls(e, *window, *self, y - kRowPitch, kWindowDepth);

    AddSettingsPages(e, *window, kWindowDepth, kPageDepth);
    pf::Button* back = AddButton(e, *window, "btnSettingsBack", "Back", {0, -240}, {260, 60});
    back->depth = kWindowDepth;
    back->cancels = true;
    OnClick(*back, *self, "OnSettingsBack", [window] { window->SetActive(false); });
    UprightWindow(*panel, kUprightWindowWidth);  // after the pages, upright in their own ways
    window->SetActive(false);
    return window;
}
