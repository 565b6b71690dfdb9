#pragma once
// The animation controller of a first-person weapon: one looping swing of the
// weapon's pivot (a child transform). While the bool parameter "attack" is true the
// swing starts and loops; it plays at `speed` (a swing lasts clipLength / speed
// seconds of game time) and sends `strikeEvent` to its object at `strikeTime` into
// every swing, as an animation event would. When "attack" is false the running
// swing finishes and the pivot comes to rest. The swing is procedural: pull back,
// strike forward, recover. Nothing advances while the weapon is not drawn.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {

class FPWeapon;

class FPAnimator : public ComponentT<FPAnimator> {
public:
    float speed = 1.0f;
    float clipLength = 0.3f;           // seconds at speed 1
    float strikeTime = 0.12f;          // seconds into the clip
    std::string strikeEvent = "OnTumeAttack";
    std::string pivotName = "Pivot";   // the child the swing moves
    glm::vec3 pullBack{-50.0f, 10.0f, 0.0f};  // pivot Euler angles at full pull, degrees
    glm::vec3 strike{40.0f, -15.0f, 0.0f};    // and at the end of the strike

    FPAnimator() = default;
    FPAnimator(const FPAnimator& o);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    bool Playing() const { return playing_; }
    float ClipTime() const { return time_; }
    int strikesSent() const { return strikes_; }

    void Awake() override;
    // The animation pass: after every component's per-frame work.
    void LateUpdate() override;

private:
    void Pose(float t);
    std::vector<std::pair<std::string, bool>> bools_;
    bool playing_ = false;
    float time_ = 0.0f;
    int strikes_ = 0;
    Ref<FPWeapon> weapon_;
    Transform* pivot_ = nullptr;
};

} // namespace pf
