#pragma once
// Shows the one window of the play scene that belongs to the game state and hides
// the others: the inventory in INVENTY, the chest in CHEST, the configuration
// window in CONFIG, none otherwise. Which window shows is not kept anywhere; it is
// derived from the state every frame, so whatever changes the state opens and
// closes the windows. Also the click handler of the on-screen pause button.
#include <string_view>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
}

class WndController : public pf::ComponentT<WndController> {
public:
    static constexpr std::string_view kPauseButtonName = "btnPause";
    static constexpr std::string_view kPlayerName = "AdvancedPlayer";
    // The inventory window is built by its own part of the scene; when the scene
    // does not hand it over, the controller takes the object of this name.
    static constexpr std::string_view kInventoryWindowName = "WndInventory";

    pf::Ref<pf::GameObject> _wndInventory;
    pf::Ref<pf::GameObject> _wndChest;
    pf::Ref<pf::GameObject> _wndConfig;  // the object carrying G_WndConfigHandler

    void Start() override;
    void Update() override { UpdateWnd(); }

    void UpdateWnd();
    // Shows or hides the object only when its own active flag differs, so a window
    // is not re-shown (and its handlers re-run) every frame. A missing window is skipped.
    static void MySetActive(pf::GameObject* obj, bool active);
    // Bound to the pause button: toggles between CONFIG (paused) and GAMEPLAY, the
    // same toggle as the "Pause" input. Clicks from any other sender are ignored.
    void OnBtnClick_pause();
};
