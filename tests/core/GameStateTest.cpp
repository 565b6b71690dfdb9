// The game state, its names for scripts, and the moves between the game's scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "core/G_GameState.h"
#include "flow/GameScenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// Checks the game states' numbers and names in both directions, then scene changes on a bare
// engine. GameScenesTest registers a builder for each scene that records its name and, when
// leaveAtOnce is set, puts a SaveAndExit component into the play scene. A change asked for outside
// a frame happens at once, while one asked for in a component's Update waits for the end of Step.
// G_GameState is shared by the whole process and keeps its values across scenes, so tests must put
// back what they change.
TEST(GameStateTest, EveryStateHasItsValueAndAName) {
    struct Case {
        GAME_STATE state;
        int32_t value;
        const char* name;
    };
    const Case cases[] = {
        {GAME_STATE::GAMEPLAY, 0, "GAMEPLAY"}, {GAME_STATE::INVENTY, 1, "INVENTY"}, {GAME_STATE::CHEST, 2, "CHEST"},
        {GAME_STATE::CONFIG, 3, "CONFIG"},     {GAME_STATE::EVENT, 4, "EVENT"},     {GAME_STATE::ENDING, 5, "ENDING"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(int32_t(c.state), c.value) << c.name;
        EXPECT_EQ(GameStateName(c.state), c.name);
        EXPECT_EQ(GameStateFromName(c.name), c.state);
    }
    EXPECT_EQ(GameStateName(GAME_STATE(9)), "9") << "an unknown value reads as its number";
    // Names match exactly: another case, the usual spelling, a number or a trailing space gives no
    // state.
    for (const char* wrong : {"gameplay", "INVENTORY", "", "3", "CONFIG "}) {
        EXPECT_EQ(GameStateFromName(wrong), std::nullopt) << '"' << wrong << '"';
    }
}

// A component of the play scene that leaves it the way the configuration window's
// save-and-exit does: the state stays CONFIG, the scene changes mid-frame.
class SaveAndExit : public pf::ComponentT<SaveAndExit> {
public:
    void Update() override {
        G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
        // Called from inside Step, so this scene stays in place until the frame is over.
        GameScenes::Change(GameScenes::kMainMenu);
    }
};

class GameScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        for (const char* name : kNames) {
            // The builder reads leaveAtOnce when the scene is built, not when it is registered, so
            // a test can switch it between changes.
            engine.RegisterScene(name, [this, name](pf::Engine& e) {
                built.push_back(name);
                if (std::string(name) == "scene_game" && leaveAtOnce) e.CreateObject("btn")->AddComponent<SaveAndExit>();
            });
        }
    }
    void TearDown() override {
        G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
        pf::Log::SetEcho(true);
    }

    static constexpr const char* kNames[] = {"scene_mainmenu", "scene_new_load", "scene_event_op",
                                             "scene_game",     "scene_ending",   "scene_credit"};
    pf::Engine engine;
    std::vector<std::string> built;
    bool leaveAtOnce = false;
};

TEST_F(GameScenesTest, EverySceneIsReachedByItsName) {
    ASSERT_EQ(GameScenes::All().size(), std::size(kNames));
    for (size_t i = 0; i < std::size(kNames); ++i) {
        EXPECT_EQ(GameScenes::All()[i], kNames[i]);
        EXPECT_TRUE(GameScenes::Change(GameScenes::All()[i]));
        EXPECT_EQ(engine.sceneName(), kNames[i]);
    }
    // Each builder ran once, in order, so no change built a scene twice.
    EXPECT_EQ(built, std::vector<std::string>(std::begin(kNames), std::end(kNames)));
    EXPECT_FALSE(GameScenes::Change("scene_area"));
    EXPECT_TRUE(pf::Log::Contains("no scene named scene_area"));
    // A refused change leaves the current scene standing.
    EXPECT_EQ(engine.sceneName(), "scene_credit");
}

// Through the game's own scenes: tests/flow/SceneChangeTest.cpp.
TEST_F(GameScenesTest, AChangeAskedForMidFrameIsCarriedOutAtTheEndOfTheFrame) {
    leaveAtOnce = true;
    G_GameState& state = G_GameState::Instance();
    GameScenes::Change(GameScenes::kGame);
    // This frame runs SaveAndExit's Update, which asks for the main menu.
    engine.Step(0.016f);
    EXPECT_EQ(engine.sceneName(), "scene_mainmenu") << "the change is carried out at the end of the frame";
    EXPECT_EQ(state._GAME_STATE, GAME_STATE::CONFIG);

    // Switched off before the play scene is built again, so that it stays open.
    leaveAtOnce = false;
    GameScenes::Change(GameScenes::kGame);
    EXPECT_EQ(G_GameState::Instance()._GAME_STATE, GAME_STATE::CONFIG) << "the play scene opens on the window";

    state._GAME_STATE = GAME_STATE::ENDING;
    state._selectMap = 2;
    GameScenes::Change(GameScenes::kEnding);
    GameScenes::Change(GameScenes::kCredit);
    engine.Step(0.016f);
    EXPECT_EQ(G_GameState::Instance()._GAME_STATE, GAME_STATE::ENDING);
    EXPECT_EQ(G_GameState::Instance()._selectMap, 2);
    // TearDown restores only _GAME_STATE, so the map choice is put back here.
    state._selectMap = 0;
}

} // namespace
