#pragma once
// The game flow's scenes without a window: a real engine with the GUI system (for
// clicks by name and the fade overlay), an input system the test feeds with SDL
// events, a silent audio system for the master volume, a settings store in a fresh
// data folder, and an ad SDK that only notes what it is asked to show. Clicks go
// the way a player's do: a press and a release on the widget's spot on screen,
// routed by the GUI at the start of a frame.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/G_GameData.h"
#include "core/G_GameState.h"
#include "platform/ads/AdRuntime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/ComponentT.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "tests/SuiteDataDir.h"
#include "platform/fps/FPPause.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GuiSystem.h"
#include "tests/input/InputEvents.h"

namespace flow_test {

inline constexpr float kDt = 0.02f;

// The full-screen ads asked for, with the scene that was running when each was.
class RecordingAdSdk : public pf::AdSdk {
public:
    std::vector<std::string>* shownIn;
    explicit RecordingAdSdk(std::vector<std::string>* log) : shownIn(log) {}
    void RegisterSpotFullScreen(const std::string&, const std::string&, const std::string&) override {}
    void RegisterSpotInline(const std::string&, const std::string&, const std::string&) override {}
    void SetEventReceiver(const std::string&) override {}
    void Start(const std::string&) override {}
    void ShowFullScreen(const std::string&) override { shownIn->push_back(pf::Engine::Get().sceneName()); }
    int ShowInline(const std::string&, pf::AdType, pf::AdAlignH, pf::AdAlignV) override { return -1; }
    void GetNativeAdData(const std::string&, pf::NativeAdCallback, bool) override {}
};

// Runs what the test hands it in the per-frame pass, where widget events run.
class FrameHook : public pf::ComponentT<FrameHook> {
public:
    std::vector<std::function<void()>> pending;
    void Update() override {
        auto run = std::move(pending);
        pending.clear();
        for (auto& fn : run) fn();
    }
};

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubeclaw-flow-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        pf::Paths::SetDataDir(dir.string());
        pf::KeyValueStore::Default().Reopen();
        ASSERT_TRUE(pf::KeyValueStore::Default().IsOnDisk());
        pf::AudioOptions silent;
        silent.output = pf::AudioOutput::None;
        audio = std::make_unique<pf::AudioSystem>(silent);
        pf::AdRuntime::Install(std::make_unique<pf::AdRuntime>(
            pf::AdSettings{{"1", "2", "3"}, {"1", "2", "4"}, {"1", "5", "6"}, {"1", "5", "7"}, "https://example.org/"},
            std::make_unique<RecordingAdSdk>(&adsShownIn), std::make_shared<pf::LinkOpener>()));
        input.SetScreenSize(1280, 720);
        gui = std::make_unique<pf::GuiSystem>(nullptr, &input);
        engine = std::make_unique<pf::Engine>();
        ResetProcessState();
        // The input system is fed by Frame() itself, not as an engine system: that
        // would poll SDL's (empty) queue and drop the edges a test has just fed.
        engine->AddSystem(gui.get());
        engine->AddSystem(audio.get());
    }

    void TearDown() override {
        ResetProcessState();  // the pause puts the time scale back: while there is an engine
        engine.reset();       // then the engine: its components save settings and let go of audio and the GUI
        gui.reset();
        pf::AdRuntime::Install(nullptr);
        pf::AdRuntime::Reset();
        audio.reset();
        pf::KeyValueStore::Default().Close();
        suite::UseSuiteDataDir();
        pf::Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // What lives for the whole run: never carried from one test into the next.
    // Needs the engine (the pause writes its time scale).
    static void ResetProcessState() {
        pf::FPPause::Set(false);
        G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
        G_GameState::Instance()._selectMap = 0;
        G_GameData::Instance()._NowSaveData = -1;
        G_GameData::Instance()._RecentSaveDataIndex = 1;
    }

    void Register(const std::string& name, pf::Engine::SceneBuilder builder) {
        engine->RegisterScene(name, std::move(builder));
    }
    // A scene with nothing in it, to arrive in.
    void RegisterEmpty(const std::string& name) {
        engine->RegisterScene(name, [](pf::Engine&) {});
    }
    void Load(const std::string& name) {
        ASSERT_TRUE(engine->LoadScene(name));
        Frame();  // everything starts
    }

    void Frame(const std::vector<pf::InputEvent>& events = {}, float dt = kDt) {
        input.NewFrame();
        for (const pf::InputEvent& e : events) input.HandleEvent(e);
        engine->Step(dt);
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Frame({}, dt);
    }
    void Seconds(float s, float dt = kDt) { Frames(int(s / dt + 0.5f), dt); }

    // A press and a release at a window pixel, one frame each.
    void TapAt(glm::vec2 at) {
        Frame({pf::test::Motion(int(at.x), int(at.y), 0, 0), pf::test::MouseButton(pf::kPointerLeft, true, int(at.x), int(at.y))});
        Frame({pf::test::MouseButton(pf::kPointerLeft, false, int(at.x), int(at.y))});
    }
    // Clicks the widget of that name where it shows; fails the test when it does not.
    void Click(const std::string& name) {
        std::optional<glm::vec2> at = gui->FindClickable(name);
        ASSERT_TRUE(at.has_value()) << name << " is not on screen in " << engine->sceneName();
        TapAt(*at);
    }
    // Runs `fn` inside the next frame's per-frame pass.
    void InFrame(std::function<void()> fn) {
        if (!hook_) hook_ = engine->CreateObject("FrameHook")->AddComponent<FrameHook>();
        hook_->pending.push_back(std::move(fn));
        Frame();
    }

    pf::GameObject* Find(const std::string& name) const { return engine->FindIncludingInactive(name); }
    bool Shown(const std::string& name) const {
        pf::GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    std::string scene() const { return engine->sceneName(); }
    float masterVolume() const { return audio->masterVolume(); }
    static pf::KeyValueStore& store() { return pf::KeyValueStore::Default(); }
    static G_GameData& data() { return G_GameData::Instance(); }
    static GAME_STATE state() { return G_GameState::Instance()._GAME_STATE; }

    std::filesystem::path dir;
    std::vector<std::string> adsShownIn;
    std::unique_ptr<pf::AudioSystem> audio;
    pf::InputSystem input;
    std::unique_ptr<pf::GuiSystem> gui;
    std::unique_ptr<pf::Engine> engine;

private:
    pf::Ref<FrameHook> hook_;
};

} // namespace flow_test
