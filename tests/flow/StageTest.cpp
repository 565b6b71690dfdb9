// The play scene's stage: the first-frame set-up, the clear rules over the enemies
// listed on the first frame, the 2 seconds of game time to the ending, and that one
// clear starts one ending however many frames the clear holds.
#include "scenes/FlowScenes.h"
#include "flow/MenuKit.h"
#include "flow/GameMain.h"
#include "flow/G_WndConfigHandler.h"
#include "flow/Stage001.h"
#include "platform/fps/FPDamageHandler.h"
#include "platform/fps/FPTurret.h"
#include "platform/ui/Slider.h"
#include "platform/audio/AudioClip.h"
#include "sound/G_SoundManager.h"
#include "tests/flow/FlowFixture.h"

using namespace flow_test;

namespace {

// Runs the stage in a small play scene that is built from `healths`, one enemy per element, so a
// test picks its enemies by the list it passes to Play. The stage is then driven by frames and
// game seconds, and its progress read from its own flags, the current scene, the game state and
// the log.
class StageTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterEmpty("scene_ending");
        // The builder reads `healths` when the scene loads, not here at registration, so one
        // registration serves every enemy list.
        Register("play", [this](pf::Engine& e) {
            menu_kit::AddSoundManager(e);
            BuildConfigWindow(e, *menu_kit::Canvas(e, "WindowCanvas"));
            e.CreateObject("GameMain")->AddComponent<GameMain>();
            for (size_t i = 0; i < healths.size(); ++i) AddEnemy(e, "Enemy" + std::to_string(i), healths[i]);
        });
    }

    // Sets the health directly instead of dealing damage, so an enemy can start at zero or below.
    // Being static and given the engine, it also serves tests that add an enemy to a scene already
    // running.
    static pf::GameObject* AddEnemy(pf::Engine& e, const std::string& name, float health) {
        pf::GameObject* enemy = e.CreateObject(name);
        enemy->AddComponent<pf::FPTurret>();
        enemy->AddComponent<pf::FPBasicDamageHandler>([&](pf::FPBasicDamageHandler& h) {
            h.maxHealth = 10.0f;
            h.currentHealth = health;
        });
        return enemy;
    }

    // Loads the play scene: its first frame is the stage's set-up.
    void Play(std::vector<float> enemyHealths) {
        // Must come before Load, whose scene builder loops over this list.
        healths = std::move(enemyHealths);
        Load("play");
    }
    // Looked up afresh on every call because each load of the play scene builds another GameMain.
    // Call it only while that scene is loaded.
    Stage001& stage() { return static_cast<Stage001&>(*engine->FindObjectOfType<GameMain>()->_stage); }

    std::vector<float> healths;
};

} // namespace

TEST_F(StageTest, FirstFrameLoadsSettingsStartsThePlayMusicAndListsTheEnemies) {
    // Stored before the scene loads, so that the set-up has a value to find.
    store().SetFloat("volume", 0.3f);
    Play({4.0f, 0.0f, 7.0f});
    Stage001& s = stage();
    EXPECT_EQ(s._STATE, Stage001::STATE::GAMELOOP);
    // Enemy1 starts at health 0 and is still listed: health matters to the clear test, not to the
    // listing.
    EXPECT_EQ(s._EnemysDamageHandler.size(), 3u);
    EXPECT_EQ(s._EnemysDamageHandler[1].get(), Find("Enemy1")->GetComponent<pf::FPDamageHandler>())
        << "in the order the search finds them";
    EXPECT_FLOAT_EQ(masterVolume(), 0.3f);
    EXPECT_FLOAT_EQ(G_WndConfigHandler::Ins()->volumeSlider()->value(), 0.3f);
    G_SoundManager* sound = G_SoundManager::Ins();
    ASSERT_NE(sound, nullptr);
    sound->FinishMusic();
    // Guards the indexing below.
    ASSERT_GT(sound->BGM.size(), size_t(Stage001::kPlayMusic));
    EXPECT_EQ(sound->BGMsource.clip(), sound->BGM[size_t(Stage001::kPlayMusic)]);
    EXPECT_EQ(sound->BGMsource.clip()->name(), "play_music") << "not the menus' music 0";
    EXPECT_EQ(pf::Log::Count("Update_VolumeControl"), 2) << "the window's start and the stage's first frame";
}

TEST_F(StageTest, ClearedExactlyWhenNoListedEnemyHasHealthAboveZero) {
    struct Case {
        const char* what;
        std::vector<float> healths;
        bool cleared;
    };
    const Case cases[] = {
        {"no enemies at all", {}, true},
        {"health exactly 0", {0.0f}, true},
        {"negative health", {-3.0f}, true},
        {"a sliver of health", {0.001f}, false},
        {"one of two still up", {0.0f, 5.0f}, false},
        {"all down", {0.0f, -1.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads the scene anew, also when the case before it ended in scene_ending.
        Play(c.healths);
        Frame();  // the first frame of the clear test
        EXPECT_EQ(stage().AllEnemiesDefeated(), c.cleared);
        EXPECT_EQ(stage().endingStarted(), c.cleared);
        EXPECT_EQ(stage()._STATE, Stage001::STATE::GAMELOOP) << "the state stays, cleared or not";
        // Longer than the 2 second wait, so a stage that is not cleared shows that it stays. From
        // here on a cleared case has left the play scene, so stage() is read only above.
        Seconds(2.5f);
        EXPECT_EQ(scene(), c.cleared ? "scene_ending" : "play");
    }
}

TEST_F(StageTest, EndingComesTwoSecondsOfGameTimeAfterTheClearAndSetsEnding) {
    Play({});
    Frame();  // cleared on the stage's second frame
    ASSERT_TRUE(stage().endingStarted());
    // 1.9 s and then 0.2 s more bracket the 2 second wait: still playing at 1.9, over by 2.1.
    Seconds(1.9f);
    EXPECT_EQ(scene(), "play");
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY) << "the state keeps its old value during the wait";
    Seconds(0.2f);
    EXPECT_EQ(scene(), "scene_ending");
    EXPECT_EQ(state(), GAME_STATE::ENDING);
    Seconds(1.0f);
    EXPECT_EQ(state(), GAME_STATE::ENDING) << "and stays so into the ending scene";
}

TEST_F(StageTest, OneClearStartsOneEndingHoweverLongItHolds) {
    Play({0.0f});
    Frames(60);  // the clear holds on every one of these frames
    // The routine is still waiting here, so the 60 frames must take less than 2 seconds of game
    // time; the further second below carries it past them.
    EXPECT_EQ(engine->routineCount(), 1u) << "one ending routine, not one per frame";
    EXPECT_EQ(pf::Log::Count("stage cleared"), 1);
    Seconds(1.0f);
    EXPECT_EQ(scene(), "scene_ending");
    // The scene's name alone would not reveal a second load of the same scene.
    EXPECT_EQ(pf::Log::Count("scene loaded: scene_ending"), 1);
}

TEST_F(StageTest, PausingDuringTheWaitDelaysTheEndingByThePause) {
    Play({});
    Frame();
    Seconds(1.0f);
    pf::FPPause::Set(true);  // the configuration window opens: time scale 0
    // On its own longer than the whole wait, so a wait that ignored the time scale would end here.
    Seconds(5.0f);
    EXPECT_EQ(scene(), "play");
    pf::FPPause::Set(false);
    // Game time is now 1.0 + 0.9 = 1.9 s, and the last 0.2 s takes it to 2.1 s.
    Seconds(0.9f);
    EXPECT_EQ(scene(), "play");
    Seconds(0.2f);
    EXPECT_EQ(scene(), "scene_ending");
}

TEST_F(StageTest, OnlyEnemiesOfTheFirstFrameCountAndAGoneOneIsDefeated) {
    Play({5.0f});
    AddEnemy(*engine, "Latecomer", 9.0f);  // spawned after the list was made
    Frame();
    EXPECT_FALSE(stage().endingStarted()) << "Enemy0 is still up";
    engine->Destroy(Find("Enemy0"));
    // The stage needs another frame to run its clear test again after the enemy is gone.
    Frame();
    EXPECT_TRUE(stage().endingStarted()) << "the latecomer is not on the list; a destroyed enemy is down";
}
