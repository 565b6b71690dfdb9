#pragma once
// Touch play rows for the configuration window: a "Centre crosshair" toggle
// (stored at once under its own key and put onto the player) and the "Touch layout"
// and "Reset layout" buttons (see TouchLayoutSettings).
namespace pf {
class Engine;
class GameObject;
class Lifetime;
} // namespace pf

// Adds the rows under `parent` from `top` (canvas units) downwards: the toggle
// "tglCentreCrosshair" with its label, then the buttons "btnTouchLayout" and
// "btnResetLayout" side by side. Returns the y just below them. Handlers live as
// long as `owner`.
float AddTouchRows(pf::Engine& e, pf::GameObject& parent, const pf::Lifetime& owner, float top, int depth);
