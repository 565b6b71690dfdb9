#pragma once
// A bare strip along the bottom edge of the screen, `height` pixels high: a text
// field over most of its width and a button, placed in screen pixels and drawn in
// the immediate-mode GUI pass (call it from OnGUI while a GUI frame is open). The
// button is noted as clickable under its label, so scripts press it by name.
#include <string>

namespace pf {

// `id` tells strips apart. True on the frame the button is pressed; `text` is what
// the field holds.
bool CommandStrip(const char* id, std::string* text, float height, const char* buttonLabel);

} // namespace pf
