/*
 * Runs the play stage as a two-step state machine. The first MainUpdate does the set-up and lists
 * the enemies; each later one tests that list, and the first clear test that holds starts the
 * EndWait routine, which changes the scene. The list is filled once, so the test reads live health
 * through stored references.
 */
#include "flow/Stage001.h"

#include "core/G_GameData.h"
#include "flow/GameScenes.h"
#include "core/G_GameState.h"
#include "flow/G_WndConfigHandler.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPDamageHandler.h"
#include "platform/fps/FPTurret.h"
#include "sound/G_SoundManager.h"

void Stage001::MainUpdate() {
    switch (_STATE) {
    case STATE::INIT: main_FIRST(); break;
    case STATE::GAMELOOP: main_GAMELOOP(); break;
    default: break;
    }
}

void Stage001::main_FIRST() {
    // Loaded first, so that the volume controls below are updated from the stored settings.
    G_GameData::Instance().ConfigData_LoadSave(true);
    // Ins logs its own line when a service is missing; the set-up goes on without it.
    if (G_WndConfigHandler* config = G_WndConfigHandler::Ins()) config->Update_VolumeControl();
    if (G_SoundManager* sound = G_SoundManager::Ins()) sound->PlayBGM(kPlayMusic);
    _STATE = STATE::GAMELOOP;

    // One handler per enemy object, in the order the search finds them.
    pf::GameObject* last = nullptr;
    for (pf::FPTurret* turret : pf::Engine::Get().FindObjectsOfType<pf::FPTurret>()) {
        pf::GameObject* enemy = turret->gameObject();
        // Skips a further turret on the same object when it directly follows. A repeated entry
        // would only have its health tested twice.
        if (enemy == last) continue;
        last = enemy;
        _EnemysDamageHandler.emplace_back(enemy->GetComponent<pf::FPDamageHandler>());
    }
}

bool Stage001::AllEnemiesDefeated() const {
    bool cleared = true;
    for (const pf::Ref<pf::FPDamageHandler>& handler : _EnemysDamageHandler) {
        // An empty reference, also from an enemy without a damage handler, does not hold up the
        // clear.
        if (handler && handler->currentHealth > 0.0f) cleared = false;
    }
    return cleared;
}

void Stage001::main_GAMELOOP() {
    if (!AllEnemiesDefeated() || _endingStarted) return;
    // Set before the routine starts: the test keeps holding during the 2 second wait, and each
    // frame would otherwise start another ending.
    _endingStarted = true;
    pf::Log::Info("stage cleared");
    if (_parentComponent) _parentComponent->StartRoutine(EndWait());
}

pf::Routine Stage001::EndWait() {
    co_await pf::WaitForSeconds{kEndWaitSeconds};
    G_GameState::Instance()._GAME_STATE = GAME_STATE::ENDING;
    GameScenes::Change(GameScenes::kEnding);
}
