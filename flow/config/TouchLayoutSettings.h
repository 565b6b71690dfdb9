#pragma once
// The player's layout of the on-screen controls in the settings store (string
// entries under "touch.layout."), and the app's way into and out of layout mode.
namespace pf {
class InputSystem;
}

namespace touch_layout {

// Hands the settings store to the input system's on-screen controls, which load
// the saved layout now and save it on leaving layout mode and on a reset.
void AttachSettings(pf::InputSystem& input);
// Layout mode, opened from the settings window: the window hides while the game
// stays paused, and comes back when the mode ends ("Done", Leave, or the pause key).
// False without an input system.
bool Enter();
void Leave();
bool Editing();
// Every control back to its default place and size, saved.
void Reset();

} // namespace touch_layout
