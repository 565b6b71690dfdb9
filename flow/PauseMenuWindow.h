#pragma once
// The pause menu as the player sees it: the window "wndPauseMenu", shown while the
// platform's pause menu (Escape in pointer play) is open, with Resume, Settings,
// Quit to title and, where the program can end, Save and quit. Both ways out save
// the slot first, through the configuration window's save and its failure panel.
#include <string_view>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
}

class PauseMenuWindow : public pf::ComponentT<PauseMenuWindow> {
public:
    static constexpr std::string_view kWindowName = "wndPauseMenu";

    pf::Ref<pf::GameObject> _window;

    // After the pause menu's own step, so the window follows a key press in the frame.
    void LateUpdate() override;

    void OnClick_resume();
    // Closes the menu and opens the configuration window, paused.
    void OnClick_settings();
    void OnClick_quitToTitle();
    void OnClick_saveAndQuit();
};
