/*
 * Keeps three windows in step with the game state and lets the pause button change that state.
 * UpdateWnd compares the state with each window's own value every frame; OnBtnClick_pause only
 * sets the state and the player's pause event, so the configuration window follows at the next
 * UpdateWnd.
 */
#include "flow/WndController.h"

#include "control/vp_FPInput.h"
#include "core/G_GameState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPEventBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/PauseMenu.h"
#include "platform/ui/UIEvents.h"

void WndController::Start() {
    // Only fills a reference the scene left empty; inactive objects are searched too, since a
    // hidden window is inactive.
    if (!_wndInventory) _wndInventory = pf::Engine::Get().FindIncludingInactive(kInventoryWindowName);
}

void WndController::UpdateWnd() {
    // Read anew for each window: showing one may run handlers that change the state.
    MySetActive(_wndInventory.get(), G_GameState::Instance()._GAME_STATE == GAME_STATE::INVENTY);
    MySetActive(_wndChest.get(), G_GameState::Instance()._GAME_STATE == GAME_STATE::CHEST);
    MySetActive(_wndConfig.get(), G_GameState::Instance()._GAME_STATE == GAME_STATE::CONFIG);
}

void WndController::MySetActive(pf::GameObject* obj, bool active) {
    if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

void WndController::OnBtnClick_pause() {
    pf::Button* sender = pf::UIEvents::CurrentButton();
    if (!sender || sender->gameObject()->name != kPauseButtonName) return;
    // Not over the pause menu: the settings would keep its stopped time for good.
    if (const pf::PauseMenu* menu = pf::PauseMenu::Current(); menu && menu->isOpen()) return;
    pf::GameObject* player = pf::Engine::Get().Find(kPlayerName);
    vp_FPInput* input = player ? player->GetComponent<vp_FPInput>() : nullptr;
    pf::FPEventBus* bus = input ? input->Player.get() : nullptr;
    // Without the bus neither the pause nor the state changes, so the two cannot drift apart here.
    if (!bus) {
        pf::Log::Error("btnPause: no player event bus on " + std::string(kPlayerName));
        return;
    }
    GAME_STATE& state = G_GameState::Instance()._GAME_STATE;
    // Any state but CONFIG leads to CONFIG, and the way back is always GAMEPLAY: a click in
    // INVENTY and a second one end in GAMEPLAY, not in the inventory.
    if (state == GAME_STATE::CONFIG) {
        bus->Pause.Set(false);
        state = GAME_STATE::GAMEPLAY;
    } else {
        bus->Pause.Set(true);
        state = GAME_STATE::CONFIG;
    }
}
