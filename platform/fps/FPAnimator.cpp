/*
 * Runs a swing clock once per frame in LateUpdate, sends the strike message when the clock passes
 * the strike time, and has Pose turn the clock into pivot angles. The bool parameters form a small
 * name and value list; LateUpdate reads "attack" from it to start a swing and, at the clip's end,
 * to choose between looping and resting. Awake must have looked up the pivot before a swing can
 * show, since without one the clock and strikes still run but no pose is written.
 */
#include "platform/fps/FPAnimator.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/fps/FPWeapon.h"

namespace pf {

FPAnimator::FPAnimator(const FPAnimator& o)
    : ComponentT<FPAnimator>(o), speed(o.speed), clipLength(o.clipLength), strikeTime(o.strikeTime),
      strikeEvent(o.strikeEvent), pivotName(o.pivotName), pullBack(o.pullBack), strike(o.strike), bools_(o.bools_) {}

void FPAnimator::SetBool(std::string_view name, bool value) {
    for (auto& [key, v] : bools_) {
        if (key == name) {
            v = value;
            return;
        }
    }
    bools_.emplace_back(std::string(name), value);  // once per parameter name
}

bool FPAnimator::GetBool(std::string_view name) const {
    for (const auto& [key, v] : bools_) {
        if (key == name) return v;
    }
    return false;
}

void FPAnimator::Awake() {
    weapon_ = GetComponent<FPWeapon>();
    pivot_ = transform().Find(pivotName);
}

void FPAnimator::LateUpdate() {
    // A hidden weapon drops its swing instead of pausing it, so it comes back at rest and a strike
    // that was still due is not sent.
    if (weapon_ && !weapon_->RenderersDrawn()) {
        playing_ = false;
        time_ = 0.0f;
        Pose(0.0f);
        return;
    }
    const float dt = Engine::Get().time().deltaTime * speed;
    if (!playing_) {
        if (!GetBool("attack") || dt <= 0.0f) return;
        playing_ = true;
        time_ = 0.0f;
    }
    const float before = time_;
    time_ += dt;
    // The test compares the clock on both sides of the step, so a pass sends one strike whatever
    // the frame rate. With the strike at 0.12, a step from 0.10 to 0.13 sends it and the next
    // step, starting at 0.13, does not.
    if (before < strikeTime && time_ >= strikeTime) {
        ++strikes_;
        gameObject()->SendMessage(strikeEvent, 0.0f);
    }
    if (time_ >= clipLength) {
        if (GetBool("attack")) {
            // Carries the overshoot into the next loop to keep the rhythm even: with a 0.3 clip,
            // 0.35 restarts at 0.05.
            time_ = std::fmod(time_ - clipLength, clipLength);
            // A long frame can carry the loop past the next strike.
            if (time_ >= strikeTime) {
                ++strikes_;
                gameObject()->SendMessage(strikeEvent, 0.0f);
            }
        } else {
            playing_ = false;
            time_ = 0.0f;
        }
    }
    Pose(playing_ ? time_ / clipLength : 0.0f);
}

void FPAnimator::Pose(float t) {
    if (!pivot_) return;
    // Pull back until the strike, snap through it, then ease home.
    const float strikeAt = clipLength > 0.0f ? strikeTime / clipLength : 0.5f;
    glm::vec3 angles(0.0f);
    if (t <= 0.0f) {
        angles = glm::vec3(0.0f);
    } else if (t < strikeAt) {
        float k = t / strikeAt;
        angles = pullBack * std::sin(k * 1.5707963f);
    } else {
        float k = (t - strikeAt) / (1.0f - strikeAt);
        // With the default timing the strike falls at t = 0.4. At t = 0.5, k is about 0.167 and
        // hit about 0.67, so the x angle has gone from -50 to about 10 on its way to 40.
        float hit = std::min(1.0f, k * 4.0f);  // the first quarter after the strike frame
        glm::vec3 through = pullBack + (strike - pullBack) * hit;
        angles = k < 0.25f ? through : strike * (1.0f - (k - 0.25f) / 0.75f);
    }
    pivot_->setLocalEulerAngles(angles);
}

} // namespace pf
