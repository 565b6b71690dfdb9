// The sound manager's channels, pools and rules. Most cases run on an audio system
// with no device, where the manager's own books say which player took a sound and
// which are busy; the last ones listen on an offline device that really plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/CameraComponent.h"
#include "sound/G_SoundManager.h"

namespace {

// Each case starts from a new audio system and engine, adds a manager through Manager(), and
// drives it with play and stop calls and engine steps. Game time moves only through engine.Step,
// so whether a player is busy is asked at engine.time().unscaledTime after the steps. The effect
// and voice pools go through the same checks by way of the member pointers in kChannels. The
// device cases reuse the fixture but choose another output before the base SetUp builds the audio
// system; there the sound itself advances through Mix rather than through frames.
constexpr int kRate = 22050;
// Seconds per engine step: the 0.1 s tones last five steps, the 1 s tones fifty.
constexpr float kFrame = 0.02f;

std::shared_ptr<const pf::AudioClip> Tone(pf::AudioSystem* system, const std::string& name, double seconds) {
    std::vector<int16_t> samples(size_t(seconds * kRate));
    // A square wave that flips every 25 samples: one period is 50 samples, so at 22050 samples a
    // second it sounds at 441 Hz. It starts low, since i / 25 is 0 for the first 25 samples.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i / 25) % 2 ? 6000 : -6000);
    return pf::AudioClip::Create(system, name, samples, 1, kRate);
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so it is emptied here for the cases that look at its
    // lines or count errors.
    void SetUp() override {
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        pf::AudioOptions options;
        options.output = output;
        audio = std::make_unique<pf::AudioSystem>(options);
    }
    void TearDown() override { pf::Log::SetEcho(true); }

    // A manager with short tones in its tables, so nothing is synthesized.
    G_SoundManager* Manager(const std::string& objectName = "SoundManager") {
        pf::AudioSystem* a = audio.get();
        // The tables are filled in the setup callback rather than through the returned pointer,
        // because a manager that starts with an empty music or effect table gets synthesized clips
        // for it.
        return engine.CreateObject(objectName)->AddComponent<G_SoundManager>([&](G_SoundManager& m) {
            m.BGM = {Tone(a, objectName + " music 0", 2.0), Tone(a, objectName + " music 1", 2.0)};
            m.SE = {Tone(a, "effect 1 s", 1.0), Tone(a, "effect 0.1 s", 0.1)};
            m.Voice = {Tone(a, "voice 1 s", 1.0), Tone(a, "voice 0.1 s", 0.1)};
        });
    }

    void Frames(float seconds) {
        // The slack keeps rounding in the summed float from adding a step: 0.2 s must give ten
        // steps of 0.02, even if the tenth sum lands a hair under 0.2.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.Step(kFrame);
    }

    // Read once, in SetUp; a derived fixture has to change it before calling the base SetUp.
    pf::AudioOutput output = pf::AudioOutput::None;
    std::unique_ptr<pf::AudioSystem> audio;
    pf::Engine engine;  // after the audio: its objects go first
};

TEST_F(SoundManagerTest, CreationMakesOneLoopingMusicPlayerAndTwoPoolsThatSurviveSceneChanges) {
    engine.RegisterScene("next", [](pf::Engine&) {});
    G_SoundManager* m = Manager();
    EXPECT_TRUE(m->BGMsource.loop());
    for (SoundPool* pool : {&m->SEsources, &m->VoiceSources}) {
        ASSERT_EQ(pool->size(), 16u);
        for (size_t i = 0; i < pool->size(); ++i) {
            const pf::AudioSource& s = (*pool)[i];
            EXPECT_FALSE(s.loop());
            EXPECT_EQ(s.pitch(), 1.0f);
            EXPECT_EQ(s.volume(), 1.0f);
            EXPECT_FALSE(s.spatial()) << "played as they are, wherever the manager is";
        }
    }
    // The next scene creates nothing, so a manager found afterwards can only be the one that came
    // through the change.
    engine.LoadScene("next");
    EXPECT_EQ(G_SoundManager::Ins(), m);
}

TEST_F(SoundManagerTest, ACopyOfATemplateTakesTheSettingsAndMakesItsOwnPlayers) {
    pf::GameObject* prefab = engine.CreateTemplate("SoundManagerPrefab");
    const auto music = Tone(audio.get(), "prefab music", 1.0);
    const auto effect = Tone(audio.get(), "prefab effect", 1.0);
    prefab->AddComponent<G_SoundManager>([&](G_SoundManager& m) {
        m.volume.SE = 0.3f;
        m.volume.Mute = true;
        m.BGM = {music};
        m.SE = {effect};
    });
    // The template has its clips and volumes by now, so the empty pool shows that players are made
    // per live copy and not along with the settings.
    EXPECT_EQ(prefab->GetComponent<G_SoundManager>()->SEsources.size(), 0u) << "a template makes no players";

    G_SoundManager* copy = engine.Instantiate(*prefab)->GetComponent<G_SoundManager>();
    EXPECT_EQ(copy->volume.SE, 0.3f);
    EXPECT_TRUE(copy->volume.Mute);
    EXPECT_EQ(copy->BGM, ClipTable{music});
    EXPECT_EQ(copy->SE, ClipTable{effect});
    EXPECT_TRUE(copy->Voice.empty()) << "an empty voice table stays empty";
    EXPECT_EQ(copy->SEsources.size(), 16u);
    EXPECT_TRUE(copy->BGMsource.loop());
}

// The clip alone cannot tell a restart from playing on; the device case
// MusicPlaysOnWithoutARestart checks that by the playing position.
TEST_F(SoundManagerTest, MusicChangesOnlyForAnotherPieceInTheTable) {
    G_SoundManager* m = Manager();
    struct Step {
        const char* what;
        // StopBGM is marked by -2 because -1 is itself an index under test.
        int play;  // -2: StopBGM
        int expectedClip;  // index in BGM, or -1 for none
    };
    // The steps build on each other. The table holds two pieces, so -1 and 2 lie just outside it:
    // the first leaves silence, the second leaves music 0 on. After the stop, piece 1 must start
    // again although it was also the last one played.
    const Step steps[] = {
        {"below the table", -1, -1}, {"music 0", 0, 0},        {"past the table", 2, 0},
        {"music 1", 1, 1},           {"music 1 again", 1, 1}, {"stop", -2, -1},
        {"music 1 after the stop", 1, 1},
    };
    for (const Step& s : steps) {
        if (s.play == -2) m->StopBGM();
        else m->PlayBGM(s.play);
        // The negative value is turned into null before the cast, which would otherwise make it a
        // huge index.
        EXPECT_EQ(m->BGMsource.clip(), s.expectedClip < 0 ? nullptr : m->BGM[size_t(s.expectedClip)]) << s.what;
    }
}

// The same rules hold for the effect and the voice pool.
struct PoolChannel {
    const char* name;
    SoundPool G_SoundManager::*pool;
    ClipTable G_SoundManager::*table;
    // Gives the index of the player that took the sound, or -1 when none did.
    int (G_SoundManager::*play)(int);
    void (G_SoundManager::*stop)();
};
const PoolChannel kChannels[] = {
    {"effects", &G_SoundManager::SEsources, &G_SoundManager::SE, &G_SoundManager::PlaySE, &G_SoundManager::StopSE},
    {"voices", &G_SoundManager::VoiceSources, &G_SoundManager::Voice, &G_SoundManager::PlayVoice,
     &G_SoundManager::StopVoice},
};

TEST_F(SoundManagerTest, SixteenSoundsPlayAtOnceAndTheSeventeenthIsDropped) {
    G_SoundManager* m = Manager();
    for (const PoolChannel& c : kChannels) {
        SCOPED_TRACE(c.name);
        SoundPool& pool = m->*c.pool;
        // Clip 0 lasts 1 s and no frame passes in this loop, so no player comes free before the
        // seventeenth call.
        for (int i = 0; i < 16; ++i) EXPECT_EQ((m->*c.play)(0), i) << "the first free player, in order";
        EXPECT_EQ((m->*c.play)(0), -1);
        EXPECT_EQ(pool.BusyCount(engine.time().unscaledTime), 16);
        EXPECT_EQ(pool[15].clip(), (m->*c.table)[0]);
        (m->*c.stop)();
        EXPECT_EQ(pool.BusyCount(engine.time().unscaledTime), 0);
        EXPECT_EQ(pool[0].clip(), nullptr) << "stopping clears the clips";
        // Player 0 again: the search begins at the front of the pool, not after the player used
        // last.
        EXPECT_EQ((m->*c.play)(1), 0);
        (m->*c.stop)();
    }
}

TEST_F(SoundManagerTest, OutOfRangeNumbersAreIgnored) {
    G_SoundManager* m = Manager();
    // Drops whatever creating the manager logged, so the check at the end sees only the play
    // calls.
    pf::Log::Clear();
    for (const PoolChannel& c : kChannels) {
        for (int index : {-1, 2, 1000}) {
            EXPECT_EQ((m->*c.play)(index), -1) << c.name << " " << index;
        }
        EXPECT_EQ((m->*c.pool).BusyCount(engine.time().unscaledTime), 0) << c.name;
    }
    EXPECT_TRUE(pf::Log::Lines().empty()) << "ignored silently";
}

// The timeline for each pool: players 0 and 3 run until 1.0 s, player 1 until 0.1 s, and player 2,
// at double pitch, until 0.5 s. The checks fall at 0.2, 0.6 and 1.3 s.
TEST_F(SoundManagerTest, APlayerIsFreeAgainOnceItsClipHasRunAtItsPitch) {
    G_SoundManager* m = Manager();
    for (const PoolChannel& c : kChannels) {
        SCOPED_TRACE(c.name);
        SoundPool& pool = m->*c.pool;
        pool[2].SetPitch(2.0f);
        EXPECT_EQ((m->*c.play)(0), 0);  // 1 s
        EXPECT_EQ((m->*c.play)(1), 1);  // 0.1 s
        EXPECT_EQ((m->*c.play)(0), 2);  // 1 s at double speed: 0.5 s
        EXPECT_EQ((m->*c.play)(0), 3);
        Frames(0.2f);
        // Player 1 now takes a 1 s clip at 0.2 s and is busy until 1.2 s, which is why the last
        // wait has to run to 1.3 s.
        EXPECT_EQ((m->*c.play)(0), 1) << "the short one ended: first free in order";
        Frames(0.4f);
        EXPECT_FALSE(pool.IsBusy(2, engine.time().unscaledTime)) << "the fast one ended";
        EXPECT_TRUE(pool.IsBusy(3, engine.time().unscaledTime));
        Frames(0.7f);
        EXPECT_EQ(pool.BusyCount(engine.time().unscaledTime), 0);
        pool[2].SetPitch(1.0f);
    }
}

TEST_F(SoundManagerTest, SoundsRunOutWhileTheGameIsPausedAndLoopsOnlyWhenStopped) {
    G_SoundManager* m = Manager();
    m->SEsources[0].SetLoop(true);
    EXPECT_EQ(m->PlaySE(1), 0);
    EXPECT_EQ(m->PlaySE(1), 1);
    // Stops scaled game time only; the steps below still move unscaledTime, the clock the pools
    // are asked about. Both clips last 0.1 s, so 0.3 s is well past their end.
    engine.time().timeScale = 0.0f;
    Frames(0.3f);
    EXPECT_TRUE(m->SEsources.IsBusy(0, engine.time().unscaledTime)) << "a looping player stays busy";
    EXPECT_FALSE(m->SEsources.IsBusy(1, engine.time().unscaledTime)) << "paused game time does not hold sounds";
    m->StopSE();
    EXPECT_EQ(m->PlaySE(1), 0);
}

TEST_F(SoundManagerTest, ChannelVolumesAndMuteReachEveryPlayerOnTheNextFrame) {
    G_SoundManager* m = Manager();
    // The default-made volume comes last, after the muted case, so the players must also take on
    // new values when leaving that state.
    const SoundVolume cases[] = {
        {.BGM = 1.0f, .Voice = 1.0f, .SE = 0.5f, .Mute = false},
        {.BGM = 0.25f, .Voice = 0.75f, .SE = 0.0f, .Mute = true},
        {},
    };
    for (const SoundVolume& v : cases) {
        m->volume = v;
        engine.Step(kFrame);
        EXPECT_EQ(m->BGMsource.volume(), v.BGM);
        EXPECT_EQ(m->BGMsource.mute(), v.Mute);
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(m->SEsources[i].volume(), v.SE) << i;
            EXPECT_EQ(m->VoiceSources[i].volume(), v.Voice) << i;
            EXPECT_EQ(m->SEsources[i].mute(), v.Mute) << i;
            EXPECT_EQ(m->VoiceSources[i].mute(), v.Mute) << i;
        }
    }
    m->volume.BGM = 0.1f;
    // Init resets the struct itself, so no frame is needed before the check.
    m->volume.Init();
    EXPECT_EQ(m->volume.BGM, 1.0f);
}

TEST_F(SoundManagerTest, TheManagerFollowsTheMainCameraAndStaysWhenThereIsNone) {
    G_SoundManager* m = Manager();
    // Made before the real camera, so a search that settled for the first object with the tag
    // would find this one and put the manager at (9, 9, 9).
    pf::GameObject* decoy = engine.CreateObject("NotACamera");
    decoy->tag = "MainCamera";  // no camera on it: not the main camera
    decoy->transform().setPosition({9.0f, 9.0f, 9.0f});
    pf::GameObject* cam = engine.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<pf::CameraComponent>();

    for (glm::vec3 at : {glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(-40.0f, 0.5f, 12.0f)}) {
        cam->transform().setPosition(at);
        engine.Step(kFrame);
        EXPECT_EQ(m->transform().position(), at);
    }
    engine.Destroy(cam);
    engine.Step(kFrame);
    // The decoy still carries the tag here, so staying put also shows that it is not taken as a
    // replacement.
    EXPECT_EQ(m->transform().position(), glm::vec3(-40.0f, 0.5f, 12.0f));
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsMusic) {
    G_SoundManager* first = nullptr;
    engine.RegisterScene("menu", [&](pf::Engine&) { first = Manager("MenuSound"); });
    engine.RegisterScene("play", [&](pf::Engine&) { Manager("PlaySound"); });
    engine.LoadScene("menu");
    first->PlayBGM(0);
    const auto menuMusic = first->BGM[0];

    engine.LoadScene("play");
    // The copy is looked up only after a frame has passed, so its removal need not be immediate.
    engine.Step(kFrame);
    EXPECT_EQ(engine.Find("PlaySound"), nullptr);
    ASSERT_EQ(G_SoundManager::Ins(), first);
    first->PlayBGM(0);  // the play scene's stage starts
    // Both managers have a piece 0, but they are separate clips, so comparing them tells whose
    // table was used.
    EXPECT_EQ(first->BGMsource.clip(), menuMusic) << "the surviving table, not the copy's";

    Manager("SameSceneCopy");
    engine.Step(kFrame);
    EXPECT_EQ(engine.Find("SameSceneCopy"), nullptr);
    EXPECT_EQ(G_SoundManager::Ins(), first);
}

TEST_F(SoundManagerTest, EmptyTablesGetTheSynthesizedClips) {
    // A null entry shows up as "(none)" in the comparison instead of being dereferenced.
    auto names = [](const ClipTable& table) {
        std::vector<std::string> out;
        for (const auto& clip : table) out.push_back(clip ? clip->name() : "(none)");
        return out;
    };
    const auto ownEffect = Tone(audio.get(), "own effect", 0.1);
    G_SoundManager* m = engine.CreateObject("SoundManager")->AddComponent<G_SoundManager>([&](G_SoundManager& s) {
        s.SE = {ownEffect};
    });
    // The music is made on a worker: asked for meanwhile, it starts when taken.
    m->PlayBGM(1);
    EXPECT_EQ(m->BGMsource.clip(), nullptr);
    // Brings in the worker's music without depending on its speed; the request for piece 1 made
    // above takes effect here.
    m->FinishMusic();
    EXPECT_EQ(names(m->BGM), (std::vector<std::string>{"title_music", "play_music"}));
    EXPECT_EQ(m->BGMsource.clip(), m->BGM[1]);
    EXPECT_EQ(names(m->SE), (std::vector<std::string>{"own effect"})) << "a table the scene set is kept";
    EXPECT_TRUE(m->Voice.empty());

    // The order matters as well as the names, since PlaySE takes an index into this table.
    EXPECT_EQ(names(SynthSoundTables::Effects(audio.get())),
              (std::vector<std::string>{"pickup", "claw_swing", "claw_impact", "boss_death", "hurt", "block_break",
                                        "step_dirt", "step_stone", "step_wood", "step_leaves", "menu_click"}));
    EXPECT_EQ(SynthSoundTables::Clip(audio.get(), "nothing"), nullptr);
    EXPECT_NEAR(SynthSoundTables::Clip(audio.get(), "pickup")->length(), 0.2f, 1e-4f);
}

// The effects are made on a worker too: one played or looked up before they are
// done waits for them and is heard, and the table is the synthesised one.
TEST_F(SoundManagerTest, AnEffectAskedForWhileTheEffectsAreMadeIsHeard) {
    G_SoundManager* m = engine.CreateObject("SoundManager")->AddComponent<G_SoundManager>();
    const int click = m->SEIndex("menu_click");
    // Must stop the case on failure: a negative number would be cast to a huge index into SE
    // below.
    ASSERT_GE(click, 0);
    EXPECT_GE(m->PlaySE(click), 0);
    EXPECT_EQ(m->PlayedSE(click), 1);
    EXPECT_EQ(m->SEsources[0].clip(), m->SE[size_t(click)]);
    EXPECT_EQ(m->SE.size(), SynthSoundTables::Effects(audio.get()).size());
    m->FinishMusic();
    EXPECT_EQ(m->BGM.size(), 2u);
}

// On a device that plays: the music goes on through a repeated PlayBGM and a scene
// change, and the pools agree with what the mixer reports.
class SoundManagerOnDeviceTest : public SoundManagerTest {
protected:
    void SetUp() override {
        output = pf::AudioOutput::Offline;
        SoundManagerTest::SetUp();
        // A skip in SetUp keeps the test body from running, while TearDown still turns the log
        // echo back on.
        if (!audio->hasDevice()) GTEST_SKIP() << "OpenAL Soft has no loopback device here";
    }
    void Mix(double seconds) {
        // Two samples per frame, left and right: 2 s at 48000 frames a second would need 192000
        // samples. Rendering them moves the players on, but not the engine's clock.
        std::vector<int16_t> stereo(size_t(seconds * audio->sampleRate()) * 2);
        audio->Render(stereo);
    }
};

TEST_F(SoundManagerOnDeviceTest, MusicPlaysOnWithoutARestart) {
    G_SoundManager* m = nullptr;
    engine.RegisterScene("menu", [&](pf::Engine&) { m = Manager("MenuSound"); });
    engine.RegisterScene("play", [&](pf::Engine&) { Manager("PlaySound"); });
    engine.LoadScene("menu");
    m->PlayBGM(0);
    Mix(0.3);
    engine.LoadScene("play");
    G_SoundManager::Ins()->PlayBGM(0);
    EXPECT_TRUE(m->BGMsource.isPlaying());
    // A restart by the second PlayBGM would put the position back near 0 instead of the 0.3 s
    // mixed so far.
    EXPECT_NEAR(m->BGMsource.time(), 0.3f, 0.02f);
    // 2.3 s mixed in all is more than the 2 s piece holds, so it can still be playing only by
    // looping.
    Mix(2.0);
    EXPECT_TRUE(m->BGMsource.isPlaying()) << "music loops";
    m->PlayBGM(1);
    EXPECT_LT(m->BGMsource.time(), 0.01f) << "another piece starts from its start";
}

TEST_F(SoundManagerOnDeviceTest, SixteenEffectsReallyPlayAndStopSilencesThem) {
    G_SoundManager* m = Manager();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m->PlaySE(0), i);
    EXPECT_EQ(m->PlaySE(0), -1);
    for (size_t i = 0; i < 16; ++i) EXPECT_TRUE(m->SEsources[i].isPlaying()) << i;
    m->StopSE();
    for (size_t i = 0; i < 16; ++i) EXPECT_FALSE(m->SEsources[i].isPlaying()) << i;
    // Counted since SetUp cleared the log, so this covers creating the players as well as playing
    // and stopping them.
    EXPECT_EQ(pf::Log::Count("OpenAL error"), 0);
}

} // namespace
