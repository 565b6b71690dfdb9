#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/BenchReport.h"
#include "app/FrameJitter.h"
#include "app/GameAutomation.h"
#include "app/SoakInput.h"
#include "app/SoakReport.h"
#include "app/Scenes.h"
#include "app/ScreenshotKey.h"
#include "app/PadSettings.h"
#include "app/SettingsEntryStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GuiSystem.h"

namespace {

std::string DefaultDataDir() {
    char* pref = SDL_GetPrefPath("cubeclaw", "cubeclaw");
    std::string dir = pref ? pref : "";
    SDL_free(pref);
    return dir;
}


} // namespace

int GameApp::Run(const Flags& flags) {
    if (flags.seed) pf::Random::Seed(*flags.seed);
    pf::Window window;
    pf::WindowOptions options;
    options.width = flags.width;
    options.height = flags.height;
    options.headless = flags.headless;
    options.resizable = !flags.headless;
    std::string err;
    if (!window.Create(options, &err)) {
        std::fprintf(stderr, "cubeclaw: error: cannot open the window: %s\n", err.c_str());
        return 1;
    }
    pf::Paths::SetDataDir(flags.dataDir.empty() ? DefaultDataDir() : flags.dataDir);
    pf::Log::Info("data directory: " + pf::Paths::DataDir());
    pf::Log::Info("GL " + window.glVersion() + " on " + window.glRenderer());

    pf::Engine engine;
    std::unique_ptr<pf::ScriptRunner> runner;
    if (!flags.script.empty()) {
        auto script = pf::Script::Load(flags.script, &err);
        if (!script) {
            std::fprintf(stderr, "cubeclaw: error: %s\n", err.c_str());
            return 1;
        }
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
    input.AddEventListener([&](const SDL_Event& e) {
        window.HandleEvent(e);
        if (e.type == SDL_QUIT) engine.Quit();
    });
    pf::PhysicsSystem physics;
    pf::AudioOptions audioOptions;
    if (flags.headless) audioOptions.output = pf::AudioOutput::Headless;
    pf::AudioSystem audio(audioOptions);
    pf::RenderSystem render(window);
    if (!render.Init(&err)) {
        std::fprintf(stderr, "cubeclaw: error: renderer: %s\n", err.c_str());
        return 1;
    }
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
    }

    RegisterScenes(engine);
    // The title, unless told otherwise; a frame benchmark measures the play scene.
    const bool playFirst = flags.benchFrames > 0 || flags.soakSeconds > 0.0;
    const std::string first = !flags.scene.empty() ? flags.scene : playFirst ? "scene_game" : "scene_mainmenu";
    if (!engine.LoadScene(first)) {
        std::fprintf(stderr, "cubeclaw: error: no scene named %s\n", first.c_str());
        return 2;
    }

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
    auto last = std::chrono::steady_clock::now();
    while (!engine.quitRequested()) {
        auto now = std::chrono::steady_clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        // A long stall (a debugger, a dragged window) must not become one huge step.
        float dt = jitter ? jitter->Next() : flags.fixedDt > 0.0f ? flags.fixedDt : std::min(real, 0.1f);
        engine.Step(dt);
        if (bench.active() && bench.Frame(real)) engine.Quit();
        if (soak.active()) {
            if (soak.Frame()) engine.Quit();
            // The random player may die or wander into an ending; the soak is about play.
            if (engine.sceneName() != first && !engine.quitRequested()) {
                pf::Log::Info("soak: left " + first + " for " + engine.sceneName() + ", back to play");
                engine.LoadScene(first);
            }
        }
    }
    if (bench.active()) bench.Print();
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
}
