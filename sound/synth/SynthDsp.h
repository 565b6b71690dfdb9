#pragma once
// The few building blocks our clips are made of: band-limited chip waves, a
// state-variable filter, envelopes and the float-to-PCM step.
#include <cstdint>
#include <span>
#include <vector>

namespace synth {

inline constexpr double kPi = 3.14159265358979323846;

double MidiToHz(int note);  // A4 = 69 = 440 Hz

// Waves of a phase in [0, 1) that advances by `step` (frequency / rate) each
// sample. The pulse and saw round off their jumps (PolyBLEP) so high notes do not
// alias into whistles; all of them average to zero and start at zero.
float Pulse(double phase, double step, double duty);
float Saw(double phase, double step);
float Triangle(double phase);
float Sine(double phase);

// Advances a phase by `step`, wrapped into [0, 1).
inline double Advance(double phase, double step) {
    phase += step;
    return phase - double(int64_t(phase));
}

// Chamberlin state-variable filter: one input, low, band and high pass out.
struct StateVariableFilter {
    float low = 0.0f;
    float band = 0.0f;
    float high = 0.0f;

    // `damping` is 1/Q: 2 is gentle, 0.2 rings. Cutoffs are held below rate / 6,
    // and lower still where a high damping would make the loop unstable.
    void Process(float in, float cutoffHz, float damping, int rate);
};

// 1 at t = 0 falling to 1/e after `tau` seconds.
float Decay(double t, double tau);
// 0 → 1 linearly over `attack` seconds, then 1.
float Attack(double t, double attack);

// Scales by `gain`, rounds and clamps to int16.
std::vector<int16_t> ToPcm16(std::span<const float> samples, float gain = 1.0f);
// Ramps the first and last samples to and from silence so a clip never clicks.
void FadeEdges(std::span<float> samples, int fadeIn, int fadeOut);

} // namespace synth
