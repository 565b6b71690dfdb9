#include "app/FrameJitter.h"

FrameJitter::FrameJitter(uint64_t seed, float step, float hitchShare)
    : gen_(seed), step_(step), hitchShare_(hitchShare) {}

double FrameJitter::Uniform() { return double(gen_() >> 11) * 0x1.0p-53; }

float FrameJitter::Next() {
    // Both draws every frame, so the share changes which frames hitch, not the rest.
    const double hitchRoll = Uniform();
    const double spread = Uniform() * 2.0 - 1.0;
    float dt = float(double(step_) * (1.0 + double(kSpread) * spread));
    if (hitchRoll < double(hitchShare_)) {
        dt = kHitchSeconds;
        ++hitches_;
    }
    ++frames_;
    seconds_ += double(dt);
    return dt;
}
