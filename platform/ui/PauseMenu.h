#pragma once
// The pause menu of pointer play, drawn with ImGui in the OnGUI pass: its own key
// (Escape) opens a small window with Resume and Quit to desktop. Opening it stops
// game time (time scale 0) and closing it puts back the scale it found.
//
// Game code reaches the scene's one live menu through Instance() and asks it
// whether the game is paused: exactly when the engine's time scale is 0, however
// that came about (this menu, or the game's own pause). In the late pass it
// re-applies the cursor, so that is what the frame ends with: free and visible while
// its menu is open or the game has a window of its own open (`windowOpen`), locked
// and hidden otherwise. In touch play (on-screen controls active) it leaves the
// cursor alone.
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
    static PauseMenu* Instance();

    bool IsPaused() const;
    bool isOpen() const { return open_; }
    void Open();
    void Close();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override;

private:
    bool GameWindowOpen() const { return windowOpen && windowOpen(); }

    bool open_ = false;
    float resumeScale_ = 1.0f;  // the time scale found on opening
};

} // namespace pf
