#pragma once
// The game state and the area chosen on the area-select screen, for the whole run.
// Nothing resets it: a scene starts with whatever the previous one left (CONFIG
// after save-and-exit, ENDING after a cleared stage).
#include "core/Singleton.h"
#include "core/GAME_STATE.h"

class G_GameState : public Singleton<G_GameState> {
public:
    GAME_STATE _GAME_STATE = GAME_STATE::GAMEPLAY;
    int _selectMap = 0;          // 0, 1 or 2: "eriaA", "eriaB", "eriaC"
    int _selectedGameData = 0;   // no code reads or writes it yet
};
