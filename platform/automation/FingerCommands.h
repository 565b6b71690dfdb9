#pragma once
// The script command `finger down|move|up X Y [ID]`: a finger on the touch screen at
// window pixels (X, Y), pushed through SDL's queue as SDL_FINGERDOWN / MOTION / UP of
// a touch device of our own, so the game meets it exactly as a real touch. ID tells
// fingers apart (0 when left out); SDL's coordinates are shares of the window.
#include <functional>

#include <glm/vec2.hpp>

namespace pf {

class ScriptRunner;

// The touch device id the script's fingers come from: not SDL's mouse copy (-1).
inline constexpr long long kScriptTouchDevice = 0x5C71;

// `windowSize` gives the window's size in pixels when a command runs.
void RegisterFingerCommands(ScriptRunner& runner, std::function<glm::ivec2()> windowSize);

} // namespace pf
