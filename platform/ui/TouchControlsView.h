#pragma once
// Draws the on-screen controls of touch play from the input layer's draw list:
// the look area (only while a finger drags in it), the stick ring and knob, and the
// round buttons with their names, brighter while held. In layout mode the screen
// dims, the controls show as outlines with their resize handles, and the "Done" and
// "Reset" commands show at the top.
#include <string_view>

#include "platform/input/TouchControls.h"

namespace pf {

class UIPainter;

// Labels are never drawn smaller than this, in pixels (the controls are made wide
// enough for their labels at this size).
inline constexpr float kMinTouchLabelPx = TouchControls::kMinLabelPx;

// The text size of a control's label: grows with the control, shrinks a long name
// to fit across it, and stays at least kMinTouchLabelPx.
float TouchLabelSize(std::string_view label, float radius);

// Returns how many controls it drew.
int DrawTouchControls(UIPainter& painter, const TouchControls& controls);

} // namespace pf
