#pragma once
// The view and control comfort rows of the configuration window: field of view and
// mouse sensitivity sliders, invert-Y, toggle-crouch and toggle-run boxes. They go
// after the window's volume and button-size sliders (the handler counts those from
// the front) and each change is stored at once under its own key and put onto the
// player, if there is one.
namespace pf {
class Engine;
class GameObject;
class Lifetime;
} // namespace pf

// Adds the rows under `window` from `top` (canvas units) downwards; returns the y
// just below the last row. Handlers live as long as `owner`.
float AddComfortControls(pf::Engine& e, pf::GameObject& window, const pf::Lifetime& owner, float top, int depth);
