#pragma once
// Fades the screen out and goes on to the next scene. When it starts it marks its
// own (root) object to survive scene changes and fades the full-screen overlay
// from clear to _FadeColor over 1 second, then loads _NextScene. Whenever a scene
// has been loaded while it exists it fades the overlay back from _FadeColor to
// clear over 1 second after a 1-second delay, and, once started, removes its
// object: it lives across exactly one scene change.
//
// The overlay runs on the frame clock, so the fade also runs while the game is
// paused. Without a GUI system there is no overlay and the scene loads at once.
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/engine/ComponentT.h"

class FadeController : public pf::ComponentT<FadeController> {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kFadeInDelay = 1.0f;

    std::string _NextScene;
    glm::vec4 _FadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool isStarted = false;

    FadeController();
    // A copy watches for scene loads of its own once it starts.
    FadeController(const FadeController& o);
    ~FadeController() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    class SceneWatch;
    void OnSceneLoaded();
    void StopWatching();

    std::unique_ptr<SceneWatch> watch_;
    // The object goes in the first frame of the new scene: a scene load is no
    // moment to remove what the engine is telling about it.
    bool leaving_ = false;
};
