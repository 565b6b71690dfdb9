/*
 * Polls the game state each frame and, once a window is set, matches its active flag.
 */
#include "items/WndInventoryToggle.h"

#include "core/G_GameState.h"
#include "platform/engine/GameObject.h"

void WndInventoryToggle::Update() {
    if (!_wndInventory) return;
    bool want = G_GameState::Instance()._GAME_STATE == GAME_STATE::INVENTY;
    if (_wndInventory->activeSelf() != want) _wndInventory->SetActive(want);
}
