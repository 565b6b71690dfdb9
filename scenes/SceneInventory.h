#pragma once
// The inventory window of the play scene: a canvas with the 36 cells under
// "backTexture" and the carried-item cursor, shown while the game state is INVENTY;
// the debug line too when the settings store asks for it.
namespace pf {
class Engine;
class GameObject;
} // namespace pf

// Returns the window object (the one that is shown and hidden).
pf::GameObject* BuildInventoryWindow(pf::Engine& engine);
