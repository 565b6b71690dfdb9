/*
 * Sets game state and pause together on waking, then builds the stage that Update drives.
 */
#include "flow/GameMain.h"

#include "core/G_GameState.h"
#include "flow/Stage001.h"
#include "platform/fps/FPPause.h"

void GameMain::Awake() {
    // A reference, so the assignment below changes the shared state itself.
    GAME_STATE& state = G_GameState::Instance()._GAME_STATE;
    if (state == GAME_STATE::CONFIG) {
        pf::FPPause::Set(true);
        return;
    }
    state = GAME_STATE::GAMEPLAY;
    pf::FPPause::Set(false);
}

void GameMain::Start() {
    Instance = this;
    _stage = std::make_unique<Stage001>();
    _stage->_parentComponent = this;
}

void GameMain::Update() {
    if (_stage) _stage->MainUpdate();
}
