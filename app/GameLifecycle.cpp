/*
 * Sorts one SDL event: a lost window under touch controls triggers the scene's autosave, if it has
 * one, and a quit request goes to the configuration handler or straight to the engine.
 */
#include "app/GameLifecycle.h"

#include "flow/G_WndConfigHandler.h"
#include "flow/SlotAutosave.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

void HandleLifecycleEvent(pf::Engine& engine, const SDL_Event& e) {
    // SDL_Event is a union, so `e.window` is read only once the type says it is valid.
    const bool focusLost = e.type == SDL_APP_WILLENTERBACKGROUND ||
                           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
    if (focusLost && pf::Input::touchControlsActive()) {
        if (SlotAutosave* autosave = engine.FindObjectOfType<SlotAutosave>()) autosave->SaveNow("the window lost focus");
    }
    if (e.type != SDL_QUIT) return;
    // Only the play scene has a slot to save; everywhere else a close just quits.
    if (G_WndConfigHandler* config = G_WndConfigHandler::InScene(engine)) {
        config->SaveAndQuit();
    } else {
        engine.Quit();
    }
}
