#pragma once
// The player of the play scene: "AdvancedPlayer" (tag "Player", layer 30) with its
// event bus, input, controller, weapon inventory, health, weapon wheel and
// crosshair, and under it the camera "FPSCamera" (tag "MainCamera") holding the
// two weapons: slot 1 the claws, slot 2 the held block ("HandBlock").
#include <glm/glm.hpp>

namespace pf {
class Engine;
class GameObject;
} // namespace pf

inline constexpr int kLocalPlayerLayer = 30;

// Feet at `start`. Best called while a scene is being built, so every part wakes
// with the whole player in place.
pf::GameObject* BuildPlayer(pf::Engine& engine, glm::vec3 start);
