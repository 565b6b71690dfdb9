// The play scene's configuration window "wndConfig": the volume slider and its
// caption, the button-size slider and its caption (hidden without touch controls),
// the view and control comfort rows, "Display" and "Controls" (which open their
// pages over the window), Resume and "Save and exit". The handler finds the sliders and labels
// in this order among the window's children, so the order here is part of the
// contract.
#include "flow/config/ConfigComfortControls.h"
#include "flow/config/ConfigControlsPage.h"
#include "flow/config/ConfigDisplayPage.h"
#include "scenes/FlowScenes.h"
#include "flow/MenuKit.h"
#include "flow/G_WndConfigHandler.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollapseHiddenRow.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextureWidget.h"

namespace {

constexpr int kWindowDepth = 20;
constexpr int kPageDepth = 30;  // the controls page lies over the window
constexpr glm::vec2 kWindowSize{640.0f, 600.0f};

// Over the window when a save failed: the reason, Retry, and Quit without saving.
void AddSaveFailedPanel(pf::Engine& e, pf::GameObject& window, G_WndConfigHandler& handler) {
    using namespace menu_kit;
    pf::TextureWidget* panel = AddPanel(e, window, std::string(G_WndConfigHandler::kSaveFailedName), {0, 0},
                                        {600, 300}, {0.30f, 0.07f, 0.07f, 1.0f});
    panel->depth = kPageDepth;
    pf::GameObject* box = panel->gameObject();
    AddBoxText(e, *box, "Text", "The game was not saved.", {0, 45}, {560, 150}, 28.0f, kPageDepth);
    pf::Button* retry = AddButton(e, *box, "btnSaveRetry", "Retry", {-150, -90}, {260, 60});
    pf::Button* quit = AddButton(e, *box, "btnQuitNoSave", "Quit without saving", {150, -90}, {260, 60});
    retry->depth = quit->depth = kPageDepth;
    retry->confirms = true;
    OnClick(*retry, handler, "OnButton_saveRetry", [h = &handler] { h->OnButton_saveRetry(); });
    OnClick(*quit, handler, "OnButton_quitWithoutSaving", [h = &handler] { h->OnButton_quitWithoutSaving(); });
    UprightWindow(*panel, kUprightWindowWidth);
    box->SetActive(false);
}

} // namespace

void AddSettingsPages(pf::Engine& e, pf::GameObject& window, int depth, int pageDepth) {
    using namespace menu_kit;
    pf::Button* display = AddButton(e, window, "btnDisplay", "Display", {-150, -150}, {260, 50});
    pf::Button* controls = AddButton(e, window, "btnControls", "Controls", {150, -150}, {260, 50});
    display->depth = controls->depth = depth;
    ConfigControlsPage* page = ConfigControlsPage::Build(e, window, {0, 0}, pageDepth);
    ConfigDisplayPage* displayPage = ConfigDisplayPage::Build(e, window, {0, 0}, pageDepth);
    OnClick(*controls, *page, "OnControls", [page] { page->Open(); });
    OnClick(*display, *displayPage, "OnDisplay", [displayPage] { displayPage->Open(); });
}

pf::GameObject* BuildConfigWindow(pf::Engine& e, pf::GameObject& canvas) {
    using namespace menu_kit;
    // Centred on the canvas, one row a line: the sliders and boxes, then the two
    // pages, then the ways out.
    pf::TextureWidget* panel = AddPanel(e, canvas, std::string(G_WndConfigHandler::kWindowName), {0, 0},
                                        kWindowSize, glm::vec4(glm::vec3(kPanelColor), 0.97f));
    panel->depth = kWindowDepth;
    pf::GameObject* window = panel->gameObject();
    G_WndConfigHandler* handler = window->AddComponent<G_WndConfigHandler>();

    float y = 205.0f;
    pf::Slider* volume =
        AddSliderRow(e, *window, "lblVolume", "Volume", "sldVolume", y, 0.0f, 1.0f, 0.05f, PercentText, kWindowDepth);
    y -= kRowPitch;
    pf::Slider* scale = AddSliderRow(e, *window, "lblButtonScale", "Button size", "sldButtonScale", y, 0.0f, 1.0f,
                                     0.05f, PercentText, kWindowDepth);
    pf::GameObject* scaleCaption = window->transform().Find("lblButtonScale")->gameObject();
    // Hidden without touch play: the window then closes up over it, from the top.
    window->AddComponent<pf::CollapseHiddenRow>([&](pf::CollapseHiddenRow& c) {
        c.row = {pf::Ref<pf::GameObject>(scaleCaption), pf::Ref<pf::GameObject>(scale->gameObject())};
        c.gap = kRowPitch;
    });
    // After the two sliders and their captions: the handler finds those by order.
    y = AddComfortControls(e, *window, *handler, y - kRowPitch, kWindowDepth);
    AddSettingsPages(e, *window, kWindowDepth, kPageDepth);
    pf::Button* resume = AddButton(e, *window, "Resume", "Resume", {-150, -240}, {260, 60});
    pf::Button* exit = AddButton(e, *window, "SaveExit", "Save and exit", {150, -240}, {260, 60});
    resume->depth = exit->depth = kWindowDepth;
    resume->cancels = true;  // Escape and the pad's B go back to play
    AddLabel(e, *window, "lblConfigTitle", "Settings", {0, 262}, 36.0f)->depth = kWindowDepth;

    AddSaveFailedPanel(e, *window, *handler);

    volume->AddValueChanged(*handler, [handler](float v) { handler->OnValueChange(v); });
    scale->AddValueChanged(*handler, [handler](float v) { handler->OnButtonScaleValueChange(v); });
    OnClick(*resume, *handler, "OnButton_Resumu", [handler] { handler->OnButton_Resumu(); });
    OnClick(*exit, *handler, "OnButton_saveExitGame", [handler] { handler->OnButton_saveExitGame(); });
    // After the pages and the failure panel, which stand upright in their own ways.
    UprightWindow(*panel, kUprightWindowWidth);
    return window;
}
