#pragma once
// The touch controller of the running scene, or null: the on-screen controls of the
// current input system once touch play can happen (a touch screen or a finger seen
// in this run, or forced), even while the mouse was used last.
// Desktop play without a touch screen has none, so its button-scale setting is
// neither shown nor stored.
namespace pf {
class TouchControls;
}

pf::TouchControls* SceneTouchController();
