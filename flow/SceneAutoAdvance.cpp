#include "flow/SceneAutoAdvance.h"

#include "flow/FadeController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

void SceneAutoAdvance::Update() {
    waited_ += pf::Time::unscaledDeltaTime();
    if (waited_ >= _waitSeconds) Advance();
}

void SceneAutoAdvance::OnClick() { Advance(); }

void SceneAutoAdvance::Advance() {
    if (advancing_) return;
    advancing_ = true;
    // A root object of its own: the fade keeps it across the scene change.
    pf::GameObject* fade = pf::Engine::Get().CreateObject("FadeController");
    fade->AddComponent<FadeController>([&](FadeController& f) { f._NextScene = _NextScene; });
}
