/*
 * Lists the scenes and passes change requests to the engine.
 */
#include "flow/GameScenes.h"

#include <array>

#include "platform/engine/Engine.h"

std::span<const std::string_view> GameScenes::All() {
    // Static, so the returned span stays valid.
    static constexpr std::array<std::string_view, 6> kAll{kMainMenu, kNewLoad, kEventOp, kGame, kEnding, kCredit};
    return kAll;
}

bool GameScenes::Change(std::string_view name) { return pf::Engine::Get().LoadScene(std::string(name)); }
