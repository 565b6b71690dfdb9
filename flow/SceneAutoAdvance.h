#pragma once
// Moves on from a closing screen (the ending, the credits) on a click or after a
// while, whichever comes first, by fading out to the next scene. The wait runs on
// the frame clock: these screens may be reached with the game still paused.
#include <string>

#include "platform/engine/ComponentT.h"

class SceneAutoAdvance : public pf::ComponentT<SceneAutoAdvance> {
public:
    std::string _NextScene;
    float _waitSeconds = 10.0f;

    void Update() override;
    // Bound to a click anywhere on the screen.
    void OnClick();

    bool advancing() const { return advancing_; }

private:
    void Advance();
    double waited_ = 0.0;
    bool advancing_ = false;
};
