#pragma once
// --jitter SEED[:SHARE]: uneven, seeded frame times for a fixed-step run, so a
// script replays a hitchy frame rate exactly. Ordinary frames take the step give or
// take 15 % (14.2 to 19.2 ms at the default 1/60 s); a SHARE of frames (1 in 50
// unless given) is a long hitch of 0.25 s instead, the stall of a busy machine.
// The draws come from a generator of its own, so the game's shared random numbers
// are the same with and without jitter.
#include <cstdint>
#include <random>

class FrameJitter {
public:
    static constexpr float kSpread = 0.15f;
    static constexpr float kHitchSeconds = 0.25f;
    static constexpr float kDefaultHitchShare = 0.02f;
    static constexpr float kDefaultStep = 1.0f / 60.0f;

    FrameJitter(uint64_t seed, float step, float hitchShare);
    // The next frame's time in seconds.
    float Next();

    long long frames() const { return frames_; }
    long long hitches() const { return hitches_; }
    double seconds() const { return seconds_; }

private:
    double Uniform();  // [0, 1), from the generator's bits alone: the same on every library

    std::mt19937_64 gen_;
    float step_;
    float hitchShare_;
    long long frames_ = 0;
    long long hitches_ = 0;
    double seconds_ = 0.0;
};
