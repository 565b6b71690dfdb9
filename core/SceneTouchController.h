#pragma once
// The touch controller of the running scene, or null: the on-screen controls of the
// current input system while touch play is on (a touch screen seen, or forced).
// Desktop play without a touch screen has none, so its button-scale setting is
// neither shown nor stored.
namespace pf {
class TouchControls;
}

pf::TouchControls* SceneTouchController();
