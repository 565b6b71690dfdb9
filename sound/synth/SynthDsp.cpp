#include "sound/synth/SynthDsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
// The correction that turns a hard jump of size 2 at phase 0 into a smooth one.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

double MidiToHz(int note) { return 440.0 * std::pow(2.0, double(note - 69) / 12.0); }

float Pulse(double phase, double step, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += PolyBlep(phase, step);
    v -= PolyBlep(Advance(phase, 1.0 - duty), step);
    // Centre it: a narrow pulse sits mostly at -1.
    return float(v - (2.0 * duty - 1.0));
}

float Saw(double phase, double step) {
    // Starts mid-ramp so it begins at zero like the others.
    const double t = Advance(phase, 0.5);
    return float(2.0 * t - 1.0 - PolyBlep(t, step));
}

float Triangle(double phase) {
    if (phase < 0.5) return float(1.0 - std::fabs(4.0 * phase - 1.0));
    return float(std::fabs(4.0 * phase - 3.0) - 1.0);
}

float Sine(double phase) { return float(std::sin(2.0 * kPi * phase)); }

void StateVariableFilter::Process(float in, float cutoffHz, float damping, int rate) {
    // The loop is stable while f^2 + 2 * damping * f < 4; keep a margin below it.
    const double fMax = -damping + std::sqrt(double(damping) * damping + 3.6);
    const float f = float(std::min(2.0 * std::sin(kPi * std::min(double(cutoffHz), rate / 6.0) / rate), fMax));
    low += f * band;
    high = in - low - damping * band;
    band += f * high;
}

float Decay(double t, double tau) { return float(std::exp(-t / tau)); }

float Attack(double t, double attack) { return t >= attack ? 1.0f : float(t / attack); }

std::vector<int16_t> ToPcm16(std::span<const float> samples, float gain) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float v = std::round(samples[i] * gain * 32767.0f);
        out[i] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
    }
    return out;
}

void FadeEdges(std::span<float> samples, int fadeIn, int fadeOut) {
    const size_t n = samples.size();
    for (size_t i = 0; i < size_t(std::max(fadeIn, 0)) && i < n; ++i) samples[i] *= float(i) / float(fadeIn);
    for (size_t i = 0; i < size_t(std::max(fadeOut, 0)) && i < n; ++i) samples[n - 1 - i] *= float(i) / float(fadeOut);
}

} // namespace synth
