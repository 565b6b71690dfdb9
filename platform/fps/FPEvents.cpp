/*
 * Runs the life of an activity: conditions may refuse a start or a polite stop, while Stop ends it
 * unasked. Times are in engine time, or 0 when no engine exists.
 */
#include "platform/fps/FPEvents.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace pf {

double FPActivity::Now() {
    return Engine::Exists() ? Engine::Get().time().time : 0.0;
}

bool FPActivity::TryStart(int argument) {
    if (active_ || Now() < nextAllowedStart_) return false;
    const int previous = argument_;
    // Set before the conditions run so they can judge the requested argument; a refusal puts the
    // old one back.
    argument_ = argument;
    for (const auto& c : startConditions_) {
        if (!c.fn(*this)) {
            argument_ = previous;
            return false;
        }
    }
    // Already active when the callbacks run, so a nested TryStart is refused.
    active_ = true;
    startedAt_ = Now();
    for (const auto& c : onStart_) c.fn(*this);
    return true;
}

bool FPActivity::TryStop() {
    if (!active_) return false;
    for (const auto& c : stopConditions_) {
        if (!c.fn(*this)) return false;
    }
    Stop();
    return true;
}

void FPActivity::Stop(float pauseDuration) {
    // Applies even when idle: Stop(0.5) at time 10 refuses starts until 10.5.
    nextAllowedStart_ = Now() + double(pauseDuration);
    if (!active_) return;
    active_ = false;
}

void FPActivity::Tick(double now) {
    if (active_ && autoDuration_ > 0.0f && now - startedAt_ >= double(autoDuration_)) Stop();
}

void FPActivity::RemoveOwner(const void* owner) {
    auto drop = [owner](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [owner](const auto& b) { return b.owner == owner; }),
                   list.end());
    };
    drop(startConditions_);
    drop(stopConditions_);
    drop(onStart_);
}

} // namespace pf
