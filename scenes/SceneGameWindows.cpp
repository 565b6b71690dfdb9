// The play scene's windows: a canvas over the game with the on-screen pause button
// "btnPause", the (empty) chest window "wndChest", the configuration window, the
// window controller that shows the one the game state asks for, the pause menu's
// window, the notice box over them all, the keys that work them, and the slot's
// autosave.
#include <string>

#include "scenes/FlowScenes.h"
#include "flow/MenuKit.h"
#include "flow/Msgbox_notice.h"
#include "flow/SlotAutosave.h"
#include "flow/WndController.h"
#include "core/G_GameState.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/HiddenInTouchPlay.h"
#include "platform/ui/KeyGoesBack.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

namespace {

constexpr int kWindowCanvasOrder = 10;  // over the HUD and the inventory
// The pointer's pause button at the top right of the upright column (520 x 780 at
// least).
constexpr glm::vec2 kUprightPauseButton{215.0f, 350.0f};

pf::GameObject* BuildChestWindow(pf::Engine& e, pf::GameObject& canvas) {
    using namespace menu_kit;
    pf::TextureWidget* panel = AddPanel(e, canvas, "wndChest", {0, 0}, {520, 360}, {0.22f, 0.15f, 0.08f, 0.94f});
    AddLabel(e, *panel->gameObject(), "lblChestTitle", "Chest", {0, 140}, 34.0f);
    AddLabel(e, *panel->gameObject(), "lblChestEmpty", "(empty)", {0, 0}, 26.0f, {1.0f, 1.0f, 1.0f, 0.6f});
    UprightWindow(*panel, kUprightWindowWidth);
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

// Over every window: what the player must hear of before playing on (a slot world
// that could not be read).
void BuildNoticeBox(pf::Engine& e, pf::GameObject& canvas) {
    using namespace menu_kit;
    constexpr int kNoticeDepth = 40;
    // Opaque: the settings window under it would only muddle the text.
    pf::TextureWidget* panel = AddPanel(e, canvas, std::string(Msgbox_notice::kName), {0, 0}, {760, 320},
                                        {0.10f, 0.08f, 0.06f, 1.0f});
    panel->depth = kNoticeDepth;
    pf::GameObject* box = panel->gameObject();
    Msgbox_notice* notice = box->AddComponent<Msgbox_notice>();
    AddBoxText(e, *box, "Text", "", {0, 40}, {720, 200}, 28.0f, kNoticeDepth);
    pf::Button* ok = AddButton(e, *box, "btnNoticeOk", "OK", {0, -100}, {200, 60});
    ok->depth = kNoticeDepth;
    ok->cancels = true;
    ok->confirms = true;
    Sideways(*ok);
    OnClick(*ok, *notice, "OnClick_ok", [notice] { notice->OnClick_ok(); });
    UprightWindow(*panel, kUprightWindowWidth);
    box->SetActive(false);
}

} // namespace

void BuildGameWindows(pf::Engine& e) {
    using namespace menu_kit;
    pf::GameObject* canvas = Canvas(e, "WindowCanvas", kWindowCanvasOrder);
    // On a phone held upright the windows stand in the column the menus use, each
    // narrowed to it and its rows a fingertip apart.
    StandUpright(*canvas);
    pf::GameObject* chest = BuildChestWindow(e, *canvas);
    pf::GameObject* config = BuildConfigWindow(e, *canvas);

    auto* windows = e.CreateObject("WndController")->AddComponent<WndController>([&](WndController& w) {
        w._wndInventory = e.FindIncludingInactive(WndController::kInventoryWindowName);
        w._wndChest = chest;
        w._wndConfig = config;
    });
    pf::Button* pause = AddButton(e, *canvas, std::string(WndController::kPauseButtonName), "II", {590, 318}, {80, 64});
    // Pad players pause with their own button; in play the pad's A jumps and must
    // never land on this one.
    pause->navigable = false;
    // Touch play has its own "Pause" in this corner: a finger on both would pause
    // and unpause in one tap.
    pause->gameObject()->AddComponent<pf::HiddenInTouchPlay>();
    Upright(*pause, kUprightPauseButton);
    Sideways(*pause, {-20.0f, 0.0f});  // grown, it would reach past a 480 x 320 screen's edge
    OnClick(*pause, *windows, "OnBtnClick_pause", [windows] { windows->OnBtnClick_pause(); });
    BuildPauseMenuWindow(e, *canvas);
    BuildNoticeBox(e, *canvas);
    // Escape and Return work the windows as the pad's B and A do, while one is open;
    // in play with none open, Escape is the pause menu's.
    e.CreateObject("WindowKeys")->AddComponent<pf::KeyGoesBack>([](pf::KeyGoesBack& k) {
        k.when = [] { return G_GameState::Instance()._GAME_STATE != GAME_STATE::GAMEPLAY; };
    });
    e.CreateObject("SlotAutosave")->AddComponent<SlotAutosave>();
}
