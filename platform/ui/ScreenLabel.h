#pragma once
// A line of white text on a dark plate over everything else, its bottom edge centred
// on a point of the window (pixels, top-left origin), such as a name over a body in
// the scene. Drawn in the immediate-mode GUI pass (from OnGUI while a GUI frame is open).
#include <string>

#include <glm/vec2.hpp>

namespace pf {

void ScreenLabel(glm::vec2 bottomCentre, const std::string& text);
// A short note in the window's top right corner, amber on a dark plate, over
// everything (a state that passes, such as a connection being made again).
void CornerNote(const std::string& text);

} // namespace pf
