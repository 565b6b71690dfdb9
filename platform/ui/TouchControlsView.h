#pragma once
// Draws the on-screen controls of touch play from the input layer's draw list:
// the look area (only while a finger drags in it), the stick ring and knob, and the
// round buttons with their names, brighter while held. In layout mode the screen
// dims, the controls show as outlines with their resize handles, and the "Done" and
// "Reset" commands show at the top.
namespace pf {

class TouchControls;
class UIPainter;

// Returns how many controls it drew.
int DrawTouchControls(UIPainter& painter, const TouchControls& controls);

} // namespace pf
