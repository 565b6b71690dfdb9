#pragma once
// The pause of pointer play: its own key (Escape) opens and closes the menu, and
// opening it pauses the game through the framework's pause flag (FPPause), the one
// place that says whether play is paused. Closing releases only a pause it took
// itself, so a game already paused by a window of its own stays paused.
//
// The menu draws nothing: the game shows its own window while isOpen() holds. In the
// late pass it re-applies the cursor, so that is what the frame ends with: free and
// visible while the menu is open or the game has a window of its own open
// (`windowOpen`), locked and hidden otherwise. In touch play (on-screen controls
// active) it leaves the cursor alone.
#include <functional>

#include "platform/engine/ComponentT.h"
#include "platform/input/Key.h"

namespace pf {

class PauseMenu : public ComponentT<PauseMenu> {
public:
    Key key = Key::Escape;
    // True while the game shows a window of its own (an inventory, its settings):
    // the pointer then belongs to that window, so the cursor stays free, and the
    // key is left to the window (a page that waits for a key takes Escape too).
    std::function<bool()> windowOpen;

    // The live menu, or null. A second one removes itself when it wakes.
    static PauseMenu* Current();

    bool isOpen() const { return open_; }
    void Open();
    void Close();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool GameWindowOpen() const { return windowOpen && windowOpen(); }

    bool open_ = false;
    bool pausedByMenu_ = false;  // the pause was off when the menu opened
};

} // namespace pf
