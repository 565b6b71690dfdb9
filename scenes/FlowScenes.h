#pragma once
// The scenes of the game's flow around play, and the flow's parts of the play
// scene. The flow: title -> save slots -> (new slot) opening story -> area select
// -> play, or (saved slot) straight into play; play -> ending (stage cleared) or
// -> title (save and exit); ending and credits -> title.
namespace pf {
class Engine;
class GameObject;
} // namespace pf

namespace scene_mainmenu {
void Build(pf::Engine& engine);
}
namespace scene_new_load {
void Build(pf::Engine& engine);
}
namespace scene_event_op {
void Build(pf::Engine& engine);
}
namespace scene_map_select {
void Build(pf::Engine& engine);
}
namespace scene_ending {
void Build(pf::Engine& engine);
}
namespace scene_credit {
void Build(pf::Engine& engine);
}

// Play scene: the stage driver, the sound manager, the full-screen key, and the
// current slot's world brought back onto the scene's world (build the world first).
void BuildStage(pf::Engine& engine);
// Play scene: the window canvas with the pause button "btnPause", the chest window
// "wndChest", the configuration window "wndConfig" and the window controller. The
// inventory window is taken by its name "WndInventory".
void BuildGameWindows(pf::Engine& engine);
// The title's settings window under `canvas`, hidden until its button shows it.
pf::GameObject* BuildTitleSettings(pf::Engine& engine, pf::GameObject& canvas);
// The title's play-together window (join a host, or host a slot), hidden the same way.
pf::GameObject* BuildPlayTogether(pf::Engine& engine, pf::GameObject& canvas);
// The configuration window under `canvas`, shown (it must be live when the stage's
// first frame reaches it); the window controller hides it outside CONFIG.
pf::GameObject* BuildConfigWindow(pf::Engine& engine, pf::GameObject& canvas);
// What both settings windows hold below their rows: "Display" and "Controls", and the
// pages they open over `window` (hidden until then).
void AddSettingsPages(pf::Engine& engine, pf::GameObject& window, int depth, int pageDepth);
// The pause menu's window "wndPauseMenu" under `canvas`, hidden; it shows while the
// player's pause menu (Escape) is open.
void BuildPauseMenuWindow(pf::Engine& engine, pf::GameObject& canvas);
