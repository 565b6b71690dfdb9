#pragma once
// The items side of the play scene: block breaking with its crack overlays and
// drops on the terrain editor, and the inventory on the player.
namespace pf {
class Engine;
class GameObject;
} // namespace pf

inline constexpr int kPickupLayer = 26;  // drops: the melee sweep and the player pass through
inline constexpr float kDropItemSize = 0.25f;
inline constexpr float kCrackSize = 1.002f;  // a hair over a cell, so it never fights the block's faces

// A crack overlay of stage 0, 1 or 2: a cube a hair larger than a cell.
pf::GameObject* MakeCrackTemplate(pf::Engine& engine, int stage);
// A small atlas-textured cube that falls and rests on the terrain and is picked up
// when the player comes near; enemies drop meat with it too.
pf::GameObject* MakeDropItemTemplate(pf::Engine& engine);
// BlockDamageHandler on `world` (the object with G_ModifyTerrain), G_PlyaerData on
// `player`.
void AddItemsToPlayScene(pf::Engine& engine, pf::GameObject& world, pf::GameObject& player);
