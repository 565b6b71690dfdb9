#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "ads/GameHouseAds.h"
#include "app/BenchReport.h"
#include "app/FrameJitter.h"
#include "flow/GameScenes.h"
#include "flow/config/FrameRateSetting.h"
#include "flow/config/ViewSettings.h"
#include "app/GameAutomation.h"
#include "app/HudAutomation.h"
#include "app/GameLifecycle.h"
#include "app/SoakInput.h"
#include "app/SoakReport.h"
#include "scenes/SceneNetPlay.h"
#include "scenes/Scenes.h"
#include "app/ScreenshotKey.h"
#include "flow/config/PadSettings.h"
#include "flow/config/SettingsEntryStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/CrashNote.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FolderLock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/LegacyDataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/PrintableText.h"
#include "platform/engine/Random.h"
#include "platform/engine/RunLogs.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlEvent.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GuiSystem.h"

namespace {

// The logs of the last three runs, the current one among them, are kept in the data
// folder. Without one the run still goes on, logging to stderr alone.
void StartRunLog() {
    std::string err;
    const std::string path = pf::RunLogs::Start(pf::Paths::Join(pf::Paths::DataDir(), "logs"), 3, &err);
    if (path.empty() || !pf::Log::SetFile(path, &err)) {
        pf::Log::Error("no log file for this run: " + err);
        return;
    }
    pf::CrashNote::Set("cubeclaw: crashed; the log of this run is " + pf::PrintableText(path) + "\n");
}

// Ends the run on an error: on stderr and in the log, and says where the log is, so
// that the player knows what to send.
int Fatal(int code, const std::string& what) {
    pf::Log::SetEcho(false);
    pf::Log::Error(what);
    pf::Log::SetEcho(true);
    std::fprintf(stderr, "cubeclaw: error: %s\n", pf::PrintableText(what).c_str());
    if (!pf::Log::FilePath().empty()) {
        std::fprintf(stderr, "cubeclaw: the log of this run is %s\n", pf::PrintableText(pf::Log::FilePath()).c_str());
    }
    return code;
}

// A start refused before the lock: the run log and its trimming belong to the game
// that holds the folder, so the reason goes to stderr and to a note of its own,
// overwritten by the next refusal, for a player who started the game without a
// terminal.
int Refuse(const std::string& what) {
    pf::Log::Info("data directory: " + pf::Paths::DataDir());
    pf::Log::SetEcho(false);
    pf::Log::Error(what);
    pf::Log::SetEcho(true);
    std::fprintf(stderr, "cubeclaw: error: %s\n", pf::PrintableText(what).c_str());
    std::string err;
    const std::string note = pf::RunLogs::WriteRefusal(pf::Paths::Join(pf::Paths::DataDir(), "logs"),
                                                       "data directory: " + pf::Paths::DataDir() + "\nerror: " + what,
                                                       &err);
    if (!note.empty()) std::fprintf(stderr, "cubeclaw: this note is also in %s\n", pf::PrintableText(note).c_str());
    return 1;
}

} // namespace

int GameApp::Run(const Flags& flags) {
    std::string err;
    // Without its resources the game cannot build a world: say where it looked and stop
    // before a window opens.
    if (!pf::Paths::FindAssetsDir(&err)) {
        std::fprintf(stderr, "cubeclaw: error: %s\n", err.c_str());
        return 2;
    }
    if (flags.seed) pf::Random::Seed(*flags.seed);
    if (flags.view > 0.0f) ViewSettings::SetRunDistance(flags.view);
    // A script that cannot be used ends the run before a window opens.
    std::optional<pf::Script> script;
    if (!flags.script.empty()) {
        script = pf::Script::Load(flags.script, &err);
        if (!script) {
            std::fprintf(stderr, "cubeclaw: error: %s\n", err.c_str());
            return 1;
        }
    }
    const std::string dataDir = flags.dataDir.empty() ? pf::Paths::DefaultDataDir() : flags.dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "cubeclaw: error: no data folder: neither XDG_DATA_HOME nor HOME names an absolute path, "
                             "and the user database has no home folder for this user; give one with --data-dir\n");
        return 1;
    }
    pf::Paths::SetDataDir(dataDir);
    // One game a data folder: two would write the same slots, settings and logs over
    // each other. The lock comes first, before this run writes anything there (its
    // log would trim the running game's logs); a folder that cannot be locked is
    // refused like one in use, since a second game on it would go unnoticed.
    pf::FolderLock folderLock;
    switch (folderLock.Take(pf::Paths::DataDir(), &err)) {
        case pf::FolderLock::Result::Held: break;
        case pf::FolderLock::Result::InUse:
            // Started from a menu or a desktop icon there is no terminal to read: say
            // it on screen too (not headless, and not for a script, which has no one
            // to press OK).
            if (!flags.headless && flags.script.empty()) {
                const std::string text = "Cubeclaw is already running on this data folder (" + pf::Paths::DataDir() +
                                         ").\n\nClose it first, or start this one with another --data-dir.";
                if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Cubeclaw is already running", text.c_str(), nullptr) != 0)
                    pf::Log::Info(std::string("no message box: ") + SDL_GetError());
            }
            return Refuse(err + "; close it first, or give this one another --data-dir");
        case pf::FolderLock::Result::Failed:
            return Refuse("the folder " + pf::Paths::DataDir() + " cannot be locked (" + err +
                          "), so a second game on it would not be noticed; make the lock file a plain file "
                          "this user can write, or give this one another --data-dir");
    }
    StartRunLog();
    pf::Log::Info("data directory: " + pf::Paths::DataDir());
    if (flags.dataDir.empty()) pf::LegacyDataDir::MoveUp(pf::Paths::DataDir());
    pf::Log::Info("assets folder: " + pf::Paths::AssetsDir());
    // OpenAL opens its device on a helper thread while the window and its GL driver
    // load (the title's first frame waited for one after the other); the system is
    // taken over below, where it always stood among the others.
    pf::AudioOptions audioOptions;
    if (flags.headless) audioOptions.output = pf::AudioOutput::Headless;
    pf::AudioSystem::SettleBackends(audioOptions);
    std::unique_ptr<pf::AudioSystem> audioOpened;
    auto openAudio = [&] { audioOpened = std::make_unique<pf::AudioSystem>(audioOptions); };
    std::thread audioOpener;
    // Joined on every way out, the early ones included, before what it fills goes.
    struct JoinOnExit {
        std::thread& thread;
        ~JoinOnExit() {
            if (thread.joinable()) thread.join();
        }
    } joinAudioOpener{audioOpener};
#ifdef __EMSCRIPTEN__
    openAudio();  // the page has no threads
#else
    try {
        audioOpener = std::thread(openAudio);
    } catch (const std::system_error&) {
        openAudio();  // no thread to be had
    }
#endif
    pf::Window window;
    pf::WindowOptions options;
    options.width = flags.width;
    options.height = flags.height;
    options.headless = flags.headless;
    options.resizable = !flags.headless;
    options.vsync = flags.benchFrames == 0;  // a benchmark in a window must not wait for the display
    if (!window.Create(options, &err)) return Fatal(1, "cannot open the window: " + err);
    // A benchmark runs free; otherwise the player's frame-rate choice.
    if (flags.benchFrames == 0) FrameRateSetting::Load(pf::KeyValueStore::Default()).ApplyTo(window);
    pf::Log::Info("GL " + window.glVersion() + " on " + window.glRenderer());

    pf::Engine engine;
    std::unique_ptr<pf::ScriptRunner> runner;
    if (script) {
        runner = std::make_unique<pf::ScriptRunner>(std::move(*script));
        engine.AddSystem(runner.get());  // first: its events must be queued before input reads them
    }
    std::unique_ptr<SoakInput> soakInput;
    if (flags.soakSeconds > 0.0) {
        soakInput = std::make_unique<SoakInput>(flags.seed.value_or(1), window.size().x, window.size().y);
        engine.AddSystem(soakInput.get());  // first, like a script: its events must be queued before input reads them
    }
    pf::InputSystem input;
    input.AttachWindow(window.handle());
    input.SetScreenSize(window.size().x, window.size().y);
    input.SetForceTouch(flags.touch);
    // The player's key bindings (the defaults on a first run or a store that cannot be read).
    SettingsEntryStore bindings = SettingsEntryStore::KeyBindings(pf::KeyValueStore::Default());
    input.LoadMap(bindings);
    PadSettings::Load(pf::KeyValueStore::Default()).ApplyTo(input);
    input.AddEventListener([&](const pf::InputEvent& event) {
        const SDL_Event e = pf::ToSdl(event);
        window.HandleEvent(e);
        HandleLifecycleEvent(engine, event);
    });
    pf::PhysicsSystem physics;
    if (audioOpener.joinable()) audioOpener.join();
    const std::unique_ptr<pf::AudioSystem> audioSystem = std::move(audioOpened);
    pf::AudioSystem& audio = *audioSystem;
    pf::RenderSystem render(window);
    if (!render.Init(&err)) return Fatal(1, "renderer: " + err);
    render.SetRenderScale(ViewSettings::Load(pf::KeyValueStore::Default()).renderScale);
    pf::GuiSystem gui(&window, &input);  // after the renderer: it draws into the same context
    engine.AddSystem(&input);
    ScreenshotKey screenshotKey(render);
    engine.AddSystem(&screenshotKey);  // before the renderer: it reads the frame before it is presented
    engine.AddSystem(&physics);
    engine.AddSystem(&render);
    engine.AddSystem(&gui);  // after the render system: the GUI goes over the 3D frame
    engine.AddSystem(&audio);
    if (runner) {
        runner->SetWindowSize(window.size().x, window.size().y);
        RegisterGameAutomation(*runner, render);
        RegisterHudAutomation(*runner);
    }

    RegisterGameHouseAds();
    RegisterScenes(engine);
    // The title, unless told otherwise; a frame benchmark measures the play scene.
    const bool playFirst = flags.benchFrames > 0 || flags.soakSeconds > 0.0;
    const bool joins =
        flags.join && KeepJoinForPlay(engine, flags.join->host, flags.join->port, flags.join->name, flags.join->password);
    const std::string first = !flags.scene.empty() ? flags.scene
                              : std::string(playFirst || joins ? GameScenes::kGame : GameScenes::kMainMenu);
    if (!engine.LoadScene(first)) return Fatal(2, "no scene named " + first);

    BenchReport bench(flags.benchFrames);
    SoakReport soak(flags.soakSeconds, flags.fixedDt);
    std::optional<FrameJitter> jitter;
    if (flags.jitter) {
        jitter.emplace(flags.jitter->seed, flags.fixedDt, flags.jitter->hitchShare);
        char line[128];
        std::snprintf(line, sizeof line, "frame jitter: seed %llu, step %.4f s +-15 %%, hitches of %.2f s on %.3f of frames",
                      flags.jitter->seed, double(flags.fixedDt), double(FrameJitter::kHitchSeconds),
                      double(flags.jitter->hitchShare));
        pf::Log::Info(line);
    }
    WatchHangup();
    auto last = std::chrono::steady_clock::now();
    return pf::RunFrameLoop([&] {
        ForwardHangup();
        auto now = std::chrono::steady_clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        // A long stall (a debugger, a dragged window) must not become one huge step.
        float dt = jitter ? jitter->Next() : flags.fixedDt > 0.0f ? flags.fixedDt : std::min(real, 0.1f);
        engine.Step(dt);
        if (bench.active()) {
            const ChunkCulling* culling = engine.FindObjectOfType<ChunkCulling>();
            if (bench.Frame(real, render.frameStats(), culling ? culling->counts() : ChunkCulling::Counts{})) engine.Quit();
        }
        if (soak.active()) {
            if (soak.Frame()) engine.Quit();
            // The random player may die or wander into an ending; the soak is about play.
            if (engine.sceneName() != first && !engine.quitRequested()) {
                pf::Log::Info("soak: left " + first + " for " + engine.sceneName() + ", back to play");
                engine.LoadScene(first);
            }
        }
        return !engine.quitRequested();
    }, [&] {
        if (bench.active()) bench.Print(ViewSettings::Load(pf::KeyValueStore::Default()).distance);
        if (jitter) {
            char line[128];
            std::snprintf(line, sizeof line, "frame jitter: %lld frames, %lld hitches, %.3f s of frame clock",
                          jitter->frames(), jitter->hitches(), jitter->seconds());
            pf::Log::Info(line);
        }
        int code = runner ? runner->exitCode() : 0;
        if (soak.active()) code = soak.Finish();
        engine.DestroyAll();  // components let go of physics, audio and GL while those exist
        engine.RemoveSystem(&audio);
        engine.RemoveSystem(&render);
        engine.RemoveSystem(&screenshotKey);
        return code;
    });
}
