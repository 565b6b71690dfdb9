#pragma once
// What the player is doing: input, the window controller, the configuration window
// and the stage agree on it through G_GameState.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class GAME_STATE : int32_t {
    GAMEPLAY = 0,  // normal play, no window
    INVENTY = 1,   // inventory window open
    CHEST = 2,     // chest window open
    CONFIG = 3,    // configuration window open; the game is paused
    EVENT = 4,
    ENDING = 5,    // stage cleared, ending under way
};

// "GAMEPLAY" ... "ENDING" as scripts and logs write them; a value outside the
// enumeration reads as its number.
std::string GameStateName(GAME_STATE state);
// The state of that exact name, or nothing.
std::optional<GAME_STATE> GameStateFromName(std::string_view name);
