#include "control/CentreTouchGesture.h"

#include <glm/geometric.hpp>

CentreTouchGesture::Result CentreTouchGesture::Next(const Frame& f) {
    if (f.pressed) {
        phase_ = Phase::Undecided;
        downFor_ = 0.0f;
        travel_ = glm::vec2(0.0f);
    }
    if (phase_ == Phase::Undecided) {
        travel_ += f.drag;
        if (glm::length(travel_) > kSlopPixels) phase_ = Phase::Drag;
    }
    Result r;
    if (f.released) {
        // Landing and lifting in one frame is a tap too: the press came with it.
        r.tap = phase_ == Phase::Undecided;
        phase_ = Phase::Idle;
        return r;
    }
    if (!f.held) {
        phase_ = Phase::Idle;  // the release went unseen (a frame skipped)
        return r;
    }
    if (phase_ == Phase::Undecided) {
        // The frame it lands counts no time: the finger has only just come down.
        if (!f.pressed) downFor_ += f.dt;
        // Summed frame times fall a hair short of the sum they stand for.
        if (downFor_ >= kHoldSeconds - 1e-4f) phase_ = Phase::Hold;
    }
    r.strike = phase_ == Phase::Hold;
    return r;
}
