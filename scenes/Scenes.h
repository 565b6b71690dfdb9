#pragma once
// The game's scenes, built in code and registered by name.
namespace pf {
class Engine;
}

void RegisterScenes(pf::Engine& engine);

// Parts of the play scene other builders reuse.
namespace scene_game {
void Build(pf::Engine& engine);
}
