// The play scene's stage: GameMain with its stage, the sound manager (kept from the
// menus when they made one), the interstitial that save-and-exit shows, the
// full-screen key, and the current save slot's world loader on the world's object.
#include "scenes/FlowScenes.h"
#include "flow/MenuKit.h"
#include "scenes/SceneAds.h"
#include "flow/FullScreenOption.h"
#include "flow/GameMain.h"
#include "flow/SlotWorldLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "world/G_World.h"

void BuildStage(pf::Engine& e) {
    menu_kit::AddSoundManager(e);
    scene_ads::AddInterstitial(e);  // save-and-exit shows it
    pf::GameObject* main = e.CreateObject("GameMain");
    main->AddComponent<GameMain>();
    main->AddComponent<FullScreenOption>();
    // After G_World on the same object: it starts right after the world is generated.
    if (G_World* world = e.FindObjectOfType<G_World>()) world->gameObject()->AddComponent<SlotWorldLoader>();
    else pf::Log::Error("BuildStage: the scene has no world yet, so no save slot world can come back");
}
