#pragma once
// The play scene's HUD (health and hotbar) and the save mark.
namespace pf {
class Engine;
}

void BuildPlayHud(pf::Engine& e);
// Kept from an earlier play scene when there is one (see SaveMark).
void BuildSaveMark(pf::Engine& e);
