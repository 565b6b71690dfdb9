#pragma once
// Script commands for a game controller of the script's own: a virtual pad SDL
// treats as a game controller, so the game meets it through the real event queue
// exactly as a plugged-in pad (device added, buttons, axes, device removed).
//
//   pad plug | pad unplug
//   pad button NAME down|up|tap   a b x y back start leftstick rightstick
//                                 leftshoulder rightshoulder dpup dpdown dpleft dpright
//   pad axis NAME VALUE           leftx lefty rightx righty: -1..1, y down as SDL
//                                 reads sticks; lefttrigger righttrigger: 0..1
//   expect pad N                  N game controllers plugged in and opened by the game
//
// A tap holds the button for one frame, like `key NAME tap`. The pad is pulled out
// when the runner goes. Needs SDL's game-controller support running (the game
// starts it with its window).
namespace pf {

class ScriptRunner;

void RegisterPadCommands(ScriptRunner& runner);

} // namespace pf
