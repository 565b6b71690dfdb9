/*
 * Builds the display, touch and pad page as a column of setting rows and keeps its full-screen box
 * in step with the screen. Each row starts from the stored value, and its handler saves a change
 * and applies it at once, so there is no confirming step. Build threads a y coordinate through the
 * Add...Row helpers: each places its row at that height and returns the height for the next, which
 * makes the order of calls the order on screen. The page itself is the owner given to the
 * handlers.
 */
#include "flow/config/ConfigDisplayPage.h"

#include <cmath>

#include "flow/config/ConfigTouchRows.h"
#include "flow/config/ConfigUiScaleRow.h"
#include "flow/MenuKit.h"
#include "flow/config/FrameRateSetting.h"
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
#include "platform/ui/Toggle.h"

namespace {
constexpr glm::vec2 kPageSize{640.0f, 600.0f};  // covers the window exactly
using menu_kit::kRowPitch;

// The controller section: the sticks' dead zone, stored and handed to the pads at once.
void AddPadRow(pf::Engine& e, pf::GameObject& page, const pf::Lifetime& owner, float top, int depth) {
    using namespace menu_kit;
    pf::Slider* slider = AddSliderRow(e, page, "lblDeadZone", "Stick dead zone", "sldDeadZone", top, 0.0f,
                                      PadSettings::kMaxDeadZone, 0.01f, PercentText, depth);
    // Set silently and before the handler is attached, so building the page does not save or apply
    // anything.
    slider->SetValueWithoutNotify(PadSettings::Load(pf::KeyValueStore::Default()).deadZone);
    slider->AddValueChanged(owner, [](float v) {
        // Made from the slider's value alone, with nothing loaded first, unlike the view rows
        // below.
        const PadSettings settings{v};
        settings.Save(pf::KeyValueStore::Default());
        if (pf::InputSystem* input = pf::InputSystem::Current()) settings.ApplyTo(*input);
    });
}

// How far the world is shown: stored, and handed to the streaming and the fog at once.
float AddViewDistanceRow(pf::Engine& e, pf::GameObject& page, const pf::Lifetime& owner, float top, int depth) {
    using namespace menu_kit;
    pf::Slider* slider = AddSliderRow(e, page, "lblViewDistance", "View distance", "sldViewDistance", top,
                                      ViewSettings::kMinDistance, ViewSettings::kMaxDistance, 8.0f, WholeText, depth);
    slider->SetValueWithoutNotify(ViewSettings::Load(pf::KeyValueStore::Default()).distance);
    slider->AddValueChanged(owner, [](float v) {
        // Distance and render scale live in one ViewSettings, so the stored one is loaded afresh
        // before a single field is changed. Saving values remembered from when the page was built
        // would undo a change made with the other slider.
        ViewSettings settings = ViewSettings::Load(pf::KeyValueStore::Default());
        // Stored as a whole number, which is also how the row's text shows it.
        settings.distance = std::round(v);
        settings.Save(pf::KeyValueStore::Default());
        settings.ApplyToLive();
    });
    return top - kRowPitch;
}

// The 3D view's resolution: stored, and on the renderer at once.
float AddRenderScaleRow(pf::Engine& e, pf::GameObject& page, const pf::Lifetime& owner, float top, int depth) {
    using namespace menu_kit;
    pf::Slider* slider = AddSliderRow(e, page, "lblRenderScale", "3D resolution", "sldRenderScale", top,
                                      ViewSettings::kMinScale, 1.0f, 0.05f, PercentText, depth);
    slider->SetValueWithoutNotify(ViewSettings::Load(pf::KeyValueStore::Default()).renderScale);
    slider->AddValueChanged(owner, [](float v) {
        ViewSettings settings = ViewSettings::Load(pf::KeyValueStore::Default());
        // A fraction, with 1 as the upper end: 0.75 is shown as a percentage by PercentText and
        // stored unrounded.
        settings.renderScale = v;
        settings.Save(pf::KeyValueStore::Default());
        settings.ApplyToLive();
    });
    return top - kRowPitch;
}

// Full screen, as F5 and F11 switch it; the box follows the keys too.
float AddFullScreenRow(pf::Engine& e, pf::GameObject& page, ConfigDisplayPage& self, float top, int depth) {
    pf::Toggle* box = menu_kit::AddToggleRow(e, page, "lblFullScreen", "Full screen (F11)", "tglFullScreen", top, depth);
    self.fullScreenBox = box;
    // Without a screen the box starts unticked; Update corrects it once `screen` is set.
    box->SetIsOnWithoutNotify(self.screen && self.screen->IsFullScreen());
    pf::Ref<ConfigDisplayPage> owner(&self);
    box->AddValueChanged(self, [owner](bool on) {
        // Does nothing if the page or its screen is gone, or if the screen is already in the
        // wanted state, so a switch is never asked for twice.
        if (!owner || !owner->screen || owner->screen->IsFullScreen() == on) return;
        if (on) owner->screen->SetFullScreen();
        else owner->screen->SetWindowed(owner->windowSize);
    });
    return top - kRowPitch;
}

// How often frames are drawn: one button that steps through the choices.
float AddFrameRateRow(pf::Engine& e, pf::GameObject& page, const pf::Lifetime& owner, float top, int depth) {
    using namespace menu_kit;
    AddRowCaption(e, page, "lblFrameRate", "Frame rate", top, depth);
    pf::Button* button = AddButton(e, page, "btnFrameRate", FrameRateSetting::Load(pf::KeyValueStore::Default()).Text(),
                                   {kRowSlider.x, top}, {kRowSlider.y, 36.0f});
    button->fontSize = 22.0f;
    button->depth = depth;
    pf::Ref<pf::Button> ref(button);
    OnClick(*button, owner, "OnFrameRate", [ref] {
        // Steps on from the stored choice, not from the button's text, so the two cannot drift
        // apart over several clicks.
        const FrameRateSetting next = FrameRateSetting::Load(pf::KeyValueStore::Default()).Next();
        next.Save(pf::KeyValueStore::Default());
        next.ApplyToLive();
        // The handler belongs to the page and not to the button, hence the check that the button
        // still exists.
        if (ref) ref->text = next.Text();
    });
    return top - kRowPitch;
}

} // namespace

ConfigDisplayPage* ConfigDisplayPage::Build(pf::Engine& e, pf::GameObject& parent, glm::vec2 at, int depth) {
    using namespace menu_kit;
    pf::TextureWidget* panel = AddPanel(e, parent, "wndDisplay", at, kPageSize, kPanelColor);
    panel->depth = depth;
    pf::GameObject* page = panel->gameObject();
    ConfigDisplayPage* self = page->AddComponent<ConfigDisplayPage>();

    AddLabel(e, *page, "lblDisplayTitle", "Display, touch and pad", {0.0f, 262.0f}, 36.0f)->depth = depth;
    // The first row sits at 205, below the title at 262; from here on y is whatever the previous
    // row returned.
    float y = AddUiScaleRow(e, *page, *self, 205.0f, depth);
    y = AddViewDistanceRow(e, *page, *self, y, depth);
    y = AddRenderScaleRow(e, *page, *self, y, depth);
    y = AddFullScreenRow(e, *page, *self, y, depth);
    y = AddFrameRateRow(e, *page, *self, y, depth);
    y = AddTouchRows(e, *page, *self, y, depth);
    AddPadRow(e, *page, *self, y, depth);

    pf::Button* back = AddButton(e, *page, "btnDisplayBack", "Back", {0.0f, -255.0f}, {260.0f, 56.0f});
    back->depth = depth;
    back->cancels = true;
    OnClick(*back, *self, "OnDisplayBack", [self] { self->Close(); });
    UprightWindow(*panel, kUprightWindowWidth);
    // Built hidden; Open shows it, and Close hides it again without destroying it, so the rows and
    // their handlers are kept.
    page->SetActive(false);
    return self;
}

void ConfigDisplayPage::Open() { gameObject()->SetActive(true); }

void ConfigDisplayPage::Update() {
    // F5 or F11 while the page is up: the box says what the screen is.
    const bool full = screen && screen->IsFullScreen();
    // Silent, as the screen has already changed and there is nothing to ask of it. It also unticks
    // the box if a request for full screen had no effect.
    if (fullScreenBox && fullScreenBox->isOn() != full) fullScreenBox->SetIsOnWithoutNotify(full);
}

void ConfigDisplayPage::Close() { gameObject()->SetActive(false); }
