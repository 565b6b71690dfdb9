#include "flow/config/ConfigDisplayPage.h"

#include <cmath>

#include "flow/config/ConfigTouchRows.h"
#include "flow/config/ConfigUiScaleRow.h"
#include "flow/MenuKit.h"
#include "flow/config/PadSettings.h"
#include "flow/config/ViewSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextureWidget.h"

namespace {
constexpr glm::vec2 kPageSize{640.0f, 580.0f};  // covers the window exactly
constexpr float kSectionGap = 40.0f;
constexpr float kCaptionGap = 30.0f;  // from a caption down to its slider
constexpr float kRowHeight = 55.0f;   // from a caption to the next one

// The controller section: the sticks' dead zone, stored and handed to the pads at once.
void AddPadRow(pf::Engine& e, pf::GameObject& page, const pf::Lifetime& owner, float top, int depth) {
    using namespace menu_kit;
    AddLabel(e, page, "lblDeadZone", "Controller stick dead zone", {0.0f, top}, 24.0f)->depth = depth;
    pf::Slider* slider =
        AddSlider(e, page, "sldDeadZone", {0.0f, top - kCaptionGap}, 0.0f, PadSettings::kMaxDeadZone, depth);
    slider->SetValueWithoutNotify(PadSettings::Load(pf::KeyValueStore::Default()).deadZone);
    slider->AddValueChanged(owner, [](float v) {
        const PadSettings settings{v};
        settings.Save(pf::KeyValueStore::Default());
        if (pf::InputSystem* input = pf::InputSystem::Current()) settings.ApplyTo(*input);
    });
}

// How far the world is shown: stored, and handed to the streaming and the fog at once.
float AddViewDistanceRow(pf::Engine& e, pf::GameObject& page, const pf::Lifetime& owner, float top, int depth) {
    using namespace menu_kit;
    AddLabel(e, page, "lblViewDistance", "View distance", {0.0f, top}, 24.0f)->depth = depth;
    pf::Slider* slider = AddSlider(e, page, "sldViewDistance", {0.0f, top - kCaptionGap}, ViewSettings::kMinDistance,
                                   ViewSettings::kMaxDistance, depth);
    slider->SetValueWithoutNotify(ViewSettings::Load(pf::KeyValueStore::Default()).distance);
    slider->AddValueChanged(owner, [](float v) {
        ViewSettings settings = ViewSettings::Load(pf::KeyValueStore::Default());
        settings.distance = std::round(v);
        settings.Save(pf::KeyValueStore::Default());
        settings.ApplyToLive();
    });
    return top - kRowHeight;
}

// The 3D view's resolution: stored, and on the renderer at once.
float AddRenderScaleRow(pf::Engine& e, pf::GameObject& page, const pf::Lifetime& owner, float top, int depth) {
    using namespace menu_kit;
    AddLabel(e, page, "lblRenderScale", "3D resolution", {0.0f, top}, 24.0f)->depth = depth;
    pf::Slider* slider =
        AddSlider(e, page, "sldRenderScale", {0.0f, top - kCaptionGap}, ViewSettings::kMinScale, 1.0f, depth);
    slider->SetValueWithoutNotify(ViewSettings::Load(pf::KeyValueStore::Default()).renderScale);
    slider->AddValueChanged(owner, [](float v) {
        ViewSettings settings = ViewSettings::Load(pf::KeyValueStore::Default());
        settings.renderScale = v;
        settings.Save(pf::KeyValueStore::Default());
        settings.ApplyToLive();
    });
    return top - kRowHeight;
}

} // namespace

ConfigDisplayPage* ConfigDisplayPage::Build(pf::Engine& e, pf::GameObject& parent, glm::vec2 at, int depth) {
    using namespace menu_kit;
    pf::TextureWidget* panel = AddPanel(e, parent, "wndDisplay", at, kPageSize, kPanelColor);
    panel->depth = depth;
    pf::GameObject* page = panel->gameObject();
    ConfigDisplayPage* self = page->AddComponent<ConfigDisplayPage>();

    AddLabel(e, *page, "lblDisplayTitle", "Display, touch and pad", {0.0f, 255.0f}, 36.0f)->depth = depth;
    float y = AddUiScaleRow(e, *page, *self, 200.0f, depth);
    y = AddViewDistanceRow(e, *page, *self, y, depth);
    y = AddRenderScaleRow(e, *page, *self, y, depth);
    AddLabel(e, *page, "lblTouchTitle", "Touch play", {0.0f, y - kSectionGap * 0.5f}, 24.0f)->depth = depth;
    y = AddTouchRows(e, *page, *self, y - kSectionGap * 1.5f, depth);
    AddPadRow(e, *page, *self, y - kSectionGap * 0.5f, depth);

    pf::Button* back = AddButton(e, *page, "btnDisplayBack", "Back", {0.0f, -250.0f}, {260.0f, 60.0f});
    back->depth = depth;
    back->cancels = true;
    OnClick(*back, *self, "OnDisplayBack", [self] { self->Close(); });
    page->SetActive(false);
    return self;
}

void ConfigDisplayPage::Open() { gameObject()->SetActive(true); }

void ConfigDisplayPage::Close() { gameObject()->SetActive(false); }
