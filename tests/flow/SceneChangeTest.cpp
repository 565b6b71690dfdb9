// The game state and the chosen area live for the whole run: the game's own scenes,
// built as the game builds them, neither reset nor change them when a scene change
// brings them in and they start.
#include "scenes/Scenes.h"
#include "flow/GameScenes.h"
#include "flow/WndController.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/flow/FlowFixture.h"

using namespace flow_test;

namespace {

class SceneChangeTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        engine->AddSystem(&physics);  // the play scene's world and player
        RegisterScenes(*engine);
    }
    pf::PhysicsSystem physics;
};

// The state outlives every scene change, with one exception: play after the ending
// starts in play (in ENDING it would have no pause, windows or autosave). Play after
// a Save and exit still opens with the settings (CONFIG).
TEST_F(SceneChangeTest, TheStateOutlivesSceneChangesAndPlayAfterTheEndingStartsInPlay) {
    struct Case {
        GAME_STATE state;
        int area;
    };
    const Case cases[] = {{GAME_STATE::CONFIG, 2}, {GAME_STATE::ENDING, 1}};
    for (const Case& c : cases) {
        for (std::string_view view : GameScenes::All()) {
            const std::string name(view);
            SCOPED_TRACE(name + " entered in " + GameStateName(c.state));
            G_GameState::Instance()._GAME_STATE = c.state;
            G_GameState::Instance()._selectMap = c.area;
            ASSERT_TRUE(GameScenes::Change(name));
            ASSERT_EQ(scene(), name);
            Frames(3);  // built, started, a frame of its own
            if (scene() != name) continue;  // a scene that moves on at once is not at issue here
            const bool playAfterEnding = name == GameScenes::kGame && c.state == GAME_STATE::ENDING;
            EXPECT_EQ(state(), playAfterEnding ? GAME_STATE::GAMEPLAY : c.state);
            EXPECT_EQ(G_GameState::Instance()._selectMap, c.area);
        }
    }
}

// A run that starts fresh plays: the play scene opens with no window over it and
// time running, and the area select offers the first area.
TEST_F(SceneChangeTest, AFreshStateIsGameplayOnAreaZero) {
    G_GameState::Instance() = G_GameState();  // what a new run starts with
    ASSERT_TRUE(GameScenes::Change(GameScenes::kGame));
    Frames(3);
    ASSERT_EQ(scene(), "scene_game");
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY);
    const WndController* windows = engine->FindObjectOfType<WndController>();
    ASSERT_NE(windows, nullptr);
    for (const pf::GameObject* w : {windows->_wndInventory.get(), windows->_wndChest.get(), windows->_wndConfig.get()}) {
        if (w) {
            EXPECT_FALSE(w->activeInHierarchy()) << w->name << " open over a fresh run";
        }
    }
    EXPECT_EQ(pf::Time::timeScale(), 1.0f) << "a fresh run is not paused";

    G_GameState::Instance() = G_GameState();
    ASSERT_TRUE(engine->LoadScene("scene_map_select"));
    Frames(2);
    EXPECT_EQ(G_GameState::Instance()._selectMap, 0);
    EXPECT_EQ(Find("SelectIcon")->transform().position(), Find("eriaA")->transform().position())
        << "the marker starts on the first area";
}

} // namespace
