/*
 * Converts game states to and from text through one table, so both directions share the same
 * spelling.
 */
#include "core/GAME_STATE.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<GAME_STATE, std::string_view>, 6> kNames{{
    {GAME_STATE::GAMEPLAY, "GAMEPLAY"},
    {GAME_STATE::INVENTY, "INVENTY"},
    {GAME_STATE::CHEST, "CHEST"},
    {GAME_STATE::CONFIG, "CONFIG"},
    {GAME_STATE::EVENT, "EVENT"},
    {GAME_STATE::ENDING, "ENDING"},
}};

} // namespace

std::string GameStateName(GAME_STATE state) {
    for (const auto& [value, name] : kNames) {
        if (value == state) return std::string(name);
    }
    // A state cast from 9 matches no row and becomes "9", which GameStateFromName then answers
    // with nothing.
    return std::to_string(int32_t(state));
}

std::optional<GAME_STATE> GameStateFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) return value;
    }
    return std::nullopt;
}
