#pragma once
// The configuration window's interface-size row: a caption, a slider from 0.75 to
// 2 ("sldUiScale") and a "Match display" box ("tglUiScaleAuto"). Moving the slider
// sets the player's scale and clears the box; ticking the box goes back to
// following the display's DPI (the slider then shows that scale, up to 2); clearing
// it keeps the slider's size. Each change is stored at once by the GUI system and
// applies at once; the window itself sits on a reference-size canvas, so it stays
// put under the pointer while the scale changes.
namespace pf {
class Engine;
class GameObject;
class Lifetime;
} // namespace pf

// Adds the row under `window` from `top` (canvas units) downwards; returns the y just
// below it. Handlers live as long as `owner`.
float AddUiScaleRow(pf::Engine& e, pf::GameObject& window, const pf::Lifetime& owner, float top, int depth);
