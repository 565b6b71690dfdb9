#pragma once
// The inventory window of the play scene: a canvas with the 36 cells under
// "backTexture", the carried-item cursor and the debug line, shown while the game
// state is INVENTY.
namespace pf {
class Engine;
class GameObject;
} // namespace pf

// Returns the window object (the one that is shown and hidden).
pf::GameObject* BuildInventoryWindow(pf::Engine& engine);
