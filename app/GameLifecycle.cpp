#include "app/GameLifecycle.h"

#include <signal.h>

#include "flow/G_WndConfigHandler.h"
#include "flow/SlotAutosave.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"

namespace {
volatile sig_atomic_t g_hangup = 0;
void OnHangup(int) { g_hangup = 1; }
} // namespace

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

void HandleLifecycleEvent(pf::Engine& engine, const SDL_Event& e) {
    const bool focusLost = e.type == SDL_APP_WILLENTERBACKGROUND ||
                           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
    if (focusLost && pf::Input::touchControlsActive()) {
        SaveSlotInPlay(engine, "the window lost focus");
    }
    if (e.type != SDL_QUIT) return;
    // Only the play scene has a slot to save; everywhere else a close just quits.
    if (G_WndConfigHandler* config = G_WndConfigHandler::InScene(engine)) {
        config->SaveAndQuit();
    } else {
        engine.Quit();
    }
}

void WatchHangup() {
    struct sigaction action {};
    action.sa_handler = OnHangup;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

void ForwardHangup() {
    if (!g_hangup) return;
    g_hangup = 0;
    pf::Log::Info("SIGHUP: closing as the window's close does");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SaveSlotInPlay(pf::Engine& engine, std::string_view why) {
    if (SlotAutosave* autosave = engine.FindObjectOfType<SlotAutosave>()) autosave->SaveNow(why);
}

#ifdef __EMSCRIPTEN__
// Called by the page (web/shell.html) when it is hidden or left: between two frames,
// at once, since a hidden page gets no more frames to save in.
extern "C" EMSCRIPTEN_KEEPALIVE void cubeclaw_page_hidden() {
    if (pf::Engine::Exists()) SaveSlotInPlay(pf::Engine::Get(), "the page was hidden");
}
#endif
