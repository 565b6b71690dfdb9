// The play scene's windows: a canvas over the game with the on-screen pause button
// "btnPause", the (empty) chest window "wndChest", the configuration window, and
// the window controller that shows the one the game state asks for.
#include <string>

#include "app/FlowScenes.h"
#include "app/MenuKit.h"
#include "flow/WndController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/HiddenInTouchPlay.h"
#include "platform/ui/TextureWidget.h"

namespace {

constexpr int kWindowCanvasOrder = 10;  // over the HUD and the inventory

pf::GameObject* BuildChestWindow(pf::Engine& e, pf::GameObject& canvas) {
    using namespace menu_kit;
    pf::TextureWidget* panel = AddPanel(e, canvas, "wndChest", {0, 0}, {520, 360}, {0.22f, 0.15f, 0.08f, 0.94f});
    AddLabel(e, *panel->gameObject(), "lblChestTitle", "Chest", {0, 140}, 34.0f);
    AddLabel(e, *panel->gameObject(), "lblChestEmpty", "(empty)", {0, 0}, 26.0f, {1.0f, 1.0f, 1.0f, 0.6f});
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

} // namespace

void BuildGameWindows(pf::Engine& e) {
    using namespace menu_kit;
    pf::GameObject* canvas = Canvas(e, "WindowCanvas", kWindowCanvasOrder);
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
    OnClick(*pause, *windows, "OnBtnClick_pause", [windows] { windows->OnBtnClick_pause(); });
}
