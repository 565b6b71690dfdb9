#pragma once
// A small box of one message and one button, its centre at half the screen's width
// and a fifth of its height, drawn in the immediate-mode GUI pass (call it from
// OnGUI while a GUI frame is open). `id` tells boxes apart.
#include <string>

namespace pf {

// True on the frame the button is pressed. `buttonName`, when given, is the name
// scripts see and press the button by.
bool NoticeBox(const char* id, const std::string& text, const char* buttonLabel, const char* buttonName = nullptr);

} // namespace pf
