#pragma once
// The play scene's parts that take part in saving, for the save tests: a small world
// with the slot loader after it, and the windows with save-and-exit.
#include "flow/SlotWorldLoader.h"
#include "platform/engine/Engine.h"
#include "scenes/FlowScenes.h"
#include "world/G_MapData.h"
#include "world/G_World.h"

namespace flow_test {

inline void BuildSavingPlayScene(pf::Engine& e) {
    pf::GameObject* w = e.CreateObject("World");
    w->AddComponent<G_MapData>();
    w->AddComponent<G_World>([](G_World& g) {
        g._worldX = g._worldY = g._worldZ = 32;
        g._CreateTree = false;
    });
    w->AddComponent<SlotWorldLoader>();
    BuildGameWindows(e);
}

} // namespace flow_test
