/*
 * Runs a fade across one scene change. Start registers the watch and begins the fade-out, whose
 * end loads the next scene; the watch passes that load to OnSceneLoaded, which fades back in and
 * sets the flag that makes Update destroy the object.
 */
#include "flow/FadeController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Log.h"
#include "platform/ui/GuiSystem.h"

// Tells the controller about scene loads: the engine announces them to its systems.
class FadeController::SceneWatch : public pf::EngineSystem {
public:
    explicit SceneWatch(FadeController& owner) : owner_(owner) {}
    void SceneLoaded() override { owner_.OnSceneLoaded(); }

private:
    FadeController& owner_;
};

FadeController::FadeController() = default;

FadeController::FadeController(const FadeController& o)
    : pf::ComponentT<FadeController>(o), _NextScene(o._NextScene), _FadeColor(o._FadeColor), isStarted(o.isStarted) {}

FadeController::~FadeController() { StopWatching(); }

void FadeController::Start() {
    isStarted = true;
    pf::Engine& engine = pf::Engine::Get();
    engine.DontDestroyOnLoad(gameObject());
    watch_ = std::make_unique<SceneWatch>(*this);
    engine.AddSystem(watch_.get());

    pf::GuiSystem* gui = pf::GuiSystem::Current();
    // A copy for the callback, which captures nothing of this object and so can run without it.
    const std::string next = _NextScene;
    if (!gui) {
        pf::Log::Error("FadeController: no GUI to fade; loading " + next + " at once");
        engine.LoadScene(next);
        return;
    }
    gui->fade().FadeOut(_FadeColor, kFadeSeconds, 0.0f, [next] {
        if (pf::Engine::Exists()) pf::Engine::Get().LoadScene(next);
    });
}

void FadeController::OnSceneLoaded() {
    if (pf::GuiSystem* gui = pf::GuiSystem::Current()) gui->fade().FadeIn(_FadeColor, kFadeSeconds, kFadeInDelay);
    if (isStarted) leaving_ = true;
}

void FadeController::Update() {
    if (leaving_) pf::Engine::Get().Destroy(gameObject());
}

void FadeController::OnDestroy() { StopWatching(); }

// Reached from both OnDestroy and the destructor; whichever comes second finds no watch and
// returns. The engine was given a bare pointer, so the watch is removed there before it is freed.
void FadeController::StopWatching() {
    if (!watch_) return;
    if (pf::Engine::Exists()) pf::Engine::Get().RemoveSystem(watch_.get());
    watch_.reset();
}
