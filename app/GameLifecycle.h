#pragma once
// What the game does when the system wants it gone or out of sight: a close (the
// window's button, Alt-F4, SIGTERM or SIGINT, which SDL turns into SDL_QUIT, and
// SIGHUP, the terminal closing, which the game turns into the same) saves the slot
// in play before quitting, and stays with the reason when that save fails; on a
// touch device, losing the window (which often comes before the system ends the
// game without a word) saves the slot at once. The page of the browser build calls
// cubeclaw_save_play() when it is hidden or closed.
#include <SDL.h>

namespace pf {
class Engine;
}

void HandleLifecycleEvent(pf::Engine& engine, const SDL_Event& e);

// SIGHUP from now on only notes that it came; ForwardHangup, once a frame on the
// main thread, then posts the close SDL would have posted.
void WatchHangup();
void ForwardHangup();

// Saves the slot in play through the same save and failure panel as every way out,
// and plays on. Does nothing outside play.
void SavePlay(pf::Engine& engine);

extern "C" void cubeclaw_save_play();
