#pragma once
// What the game does when the system wants it gone or out of sight: a close (the
// window's button, Alt-F4, SIGTERM or SIGINT, which SDL turns into SDL_QUIT, and
// SIGHUP, the terminal closing, which the game turns into the same) saves the slot
// in play before quitting, and stays with the reason when that save fails; on a
// touch device, losing the window (which often comes before the system ends the
// game without a word) saves the slot at once, as does the browser page being
// hidden or left (web/shell.html calls cubeclaw_page_hidden in between frames).
#include <string_view>

#include "platform/input/InputEvent.h"

namespace pf {
class Engine;
}

void HandleLifecycleEvent(pf::Engine& engine, const pf::InputEvent& event);

// SIGHUP from now on only notes that it came; ForwardHangup, once a frame on the
// main thread, then posts the close SDL would have posted.
void WatchHangup();
void ForwardHangup();

// Saves the slot in play, if any, now (the autosave's save, which logs its outcome).
void SaveSlotInPlay(pf::Engine& engine, std::string_view why);
