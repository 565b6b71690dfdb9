#pragma once
// The play scene's configuration window as the tests of its rows and pages need it:
// a player rig (event bus, input, camera), the game's windows and the interstitial,
// loaded with the window open, as the pause leaves it.
#include "scenes/FlowScenes.h"
#include "scenes/SceneAds.h"
#include "control/vp_FPInput.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPEventBus.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {

class ConfigWindowFixture : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterEmpty("scene_mainmenu");
        Register("play", [](pf::Engine& e) {
            pf::GameObject* player = e.CreateObject("AdvancedPlayer");
            player->AddComponent<pf::FPEventBus>();
            player->AddComponent<vp_FPInput>();
            e.CreateObject("FPSCamera", player)->AddComponent<pf::FPCamera>();
            BuildGameWindows(e);
            scene_ads::AddInterstitial(e);
        });
    }
    void OpenWindow() {
        G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
        pf::FPPause::Set(true);
        Load("play");
        ASSERT_TRUE(Shown("wndConfig"));
    }
};

} // namespace flow_test
