/*
 * Blends one colour into another over time. Starting a fade loads its settings, Advance adds up
 * frame time and ends it, and color() works out the blend on demand from the elapsed time.
 */
#include "platform/ui/FadeOverlay.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>

namespace pf {

namespace {
glm::vec4 Transparent(glm::vec4 c) { return {c.r, c.g, c.b, 0.0f}; }
} // namespace

void FadeOverlay::Start(glm::vec4 from, glm::vec4 to, float duration, float delay, Callback done) {
    from_ = from;
    to_ = to;
    duration_ = std::max(duration, 0.0f);
    delay_ = std::max(delay, 0.0f);
    elapsed_ = 0.0;
    running_ = true;
    done_ = std::move(done);
}

void FadeOverlay::FadeOut(glm::vec4 color, float duration, float delay, Callback done) {
    Start(Transparent(color), color, duration, delay, std::move(done));
}

void FadeOverlay::FadeIn(glm::vec4 color, float duration, float delay, Callback done) {
    Start(color, Transparent(color), duration, delay, std::move(done));
}

void FadeOverlay::Clear() {
    from_ = to_ = glm::vec4(0.0f);
    running_ = false;
    done_ = {};
}

void FadeOverlay::Advance(float unscaledDt) {
    if (!running_) return;
    elapsed_ += std::max(unscaledDt, 0.0f);
    if (elapsed_ < double(delay_) + double(duration_)) return;
    running_ = false;
    // Out of the member first: the callback may start the next fade.
    Callback done = std::move(done_);
    // A moved-from std::function has an unspecified value; clearing it after the call would wipe a
    // callback set by a newly started fade.
    done_ = {};
    if (done) done();
}

glm::vec4 FadeOverlay::color() const {
    if (!running_) return to_;
    // With delay 1 and duration 2, elapsed 0.5 gives -0.25, clamped to the start colour; elapsed 2
    // gives 0.5, halfway.
    double t = duration_ > 0.0f ? (elapsed_ - delay_) / duration_ : 1.0;
    return glm::mix(from_, to_, float(std::clamp(t, 0.0, 1.0)));
}

} // namespace pf
