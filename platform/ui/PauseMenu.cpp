/*
 * Keeps one live menu, whose key opens and closes it, and holds the pause flag in between. Update
 * acts on the key first; LateUpdate then sets the cursor from the state that results.
 */
#include "platform/ui/PauseMenu.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPPause.h"
#include "platform/input/Input.h"

namespace pf {

namespace {
Ref<PauseMenu> g_instance;
} // namespace

PauseMenu* PauseMenu::Current() { return g_instance.get(); }

void PauseMenu::Awake() {
    if (PauseMenu* live = g_instance.get(); live && live != this) {
        Log::Error("PauseMenu: one is live already; the one on " + gameObject()->name + " removes itself");
        Engine::Get().Destroy(this);
        return;
    }
    g_instance = Ref<PauseMenu>(this);
}

void PauseMenu::OnDisable() {
    // A menu that goes away open must not leave the game stopped.
    if (open_) Close();
}

void PauseMenu::OnDestroy() {
    // A duplicate that removed itself must not clear the live menu's reference.
    if (g_instance.get() == this) g_instance.reset();
}

void PauseMenu::Open() {
    if (open_) return;
    open_ = true;
    // Read before the flag is set: afterwards it would be true, and Close would never release the
    // pause.
    pausedByMenu_ = !FPPause::Get();
    FPPause::Set(true);
}

void PauseMenu::Close() {
    if (!open_) return;
    open_ = false;
    if (pausedByMenu_) FPPause::Set(false);
    pausedByMenu_ = false;
}

void PauseMenu::Update() {
    if (!Input::GetKeyDown(key)) return;
    if (open_) Close();
    else if (!GameWindowOpen()) Open();
}

void PauseMenu::LateUpdate() {
    if (Input::touchControlsActive()) return;
    const bool free = open_ || GameWindowOpen();
    // Locked should be the opposite of free, so equal values mean a change is due.
    if (Input::cursorLocked() == free) Input::setCursorLocked(!free);
    if (Input::cursorVisible() != free) Input::setCursorVisible(free);
}

} // namespace pf
