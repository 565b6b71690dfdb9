#include "flow/config/TouchLayoutSettings.h"

#include "flow/config/SettingsEntryStore.h"
#include "core/G_GameState.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"

namespace touch_layout {

void AttachSettings(pf::InputSystem& input) {
    // The game's one settings store, for the run; the controls keep a pointer to it.
    static SettingsEntryStore settings = SettingsEntryStore::TouchLayout(pf::KeyValueStore::Default());
    input.touchControls().AttachStore(&settings);
}

bool Enter() {
    pf::InputSystem* input = pf::InputSystem::Current();
    if (!input) return false;
    input->SetTouchLayoutMode(true);
    // Out of CONFIG the window controller hides the settings; the pause stays, so
    // the world waits while the player arranges the controls. The player's input
    // component brings the settings back when the mode ends.
    GAME_STATE& state = G_GameState::Instance()._GAME_STATE;
    if (state == GAME_STATE::CONFIG) state = GAME_STATE::GAMEPLAY;
    return true;
}

void Leave() {
    if (pf::InputSystem* input = pf::InputSystem::Current()) input->SetTouchLayoutMode(false);
}

bool Editing() {
    pf::InputSystem* input = pf::InputSystem::Current();
    return input && input->touchControls().layoutMode();
}

void Reset() {
    if (pf::InputSystem* input = pf::InputSystem::Current()) input->touchControls().ResetLayout();
}

} // namespace touch_layout
