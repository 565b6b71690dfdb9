#include "sound/synth/SynthEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "sound/synth/SynthDsp.h"
#include "sound/synth/XorShift32.h"

namespace {

using synth::Advance;
using synth::Attack;
using synth::Decay;

constexpr int kRate = kSynthRate;

// Renders `frames` samples of `sample(t)` (t in seconds), fades the edges and
// scales the loudest sample to `peak` of full scale: the noisy ones are hard to
// level by hand, and this keeps the set balanced against each other.
SynthClip Make(size_t frames, float peak, const std::function<float(double)>& sample) {
    std::vector<float> buf(frames);
    for (size_t i = 0; i < frames; ++i) buf[i] = sample(double(i) / kRate);
    synth::FadeEdges(buf, kRate / 1000, kRate / 100);
    float loudest = 0.0f;
    for (float v : buf) loudest = std::max(loudest, std::fabs(v));
    SynthClip clip;
    clip.samples = synth::ToPcm16(buf, loudest > 0.0f ? peak / loudest : 0.0f);
    return clip;
}

double Seconds(size_t frames) { return double(frames) / kRate; }

} // namespace

SynthClip SynthPickup() {
    // B5 then E6, the classic "got it" fourth; one phase runs through both notes so
    // the jump in pitch does not click.
    double phase = 0.0;
    return Make(kPickupFrames, 0.6f, [&](double t) {
        const bool second = t >= 0.055;
        const double hz = second ? 1318.51 : 987.77;
        const double step = hz / kRate;
        const float env = second ? Decay(t - 0.055, 0.05) : 1.0f;
        const float v = synth::Pulse(phase, step, second ? 0.25 : 0.5) * env;
        phase = Advance(phase, step);
        return v;
    });
}

SynthClip SynthClawSwing() {
    // Noise through a band that sweeps up and back down, loudest mid-swing.
    XorShift32 noise(0x5EED5A1u);
    synth::StateVariableFilter band;
    const double length = Seconds(kClawSwingFrames);
    return Make(kClawSwingFrames, 0.7f, [&](double t) {
        const double x = t / length;
        const double sweep = std::sin(synth::kPi * std::pow(x, 0.7));
        band.Process(noise.Bipolar(), float(350.0 + 2600.0 * sweep * sweep), 0.6f, kRate);
        const float env = float(std::pow(std::sin(synth::kPi * x), 1.6));
        return band.band * env;
    });
}

SynthClip SynthClawImpact() {
    // A sine falling from 140 Hz for the weight, a knock of mid noise for the body
    // and a few milliseconds of bright noise for the crack.
    XorShift32 noise(0xC1A3u);
    synth::StateVariableFilter knock;
    synth::StateVariableFilter crack;
    double phase = 0.0;
    return Make(kClawImpactFrames, 0.85f, [&](double t) {
        const double hz = 45.0 + 95.0 * Decay(t, 0.04);
        const float thud = synth::Sine(phase) * Decay(t, 0.08);
        phase = Advance(phase, hz / kRate);
        const float n = noise.Bipolar();
        knock.Process(n, 900.0f, 0.9f, kRate);
        crack.Process(n, 3200.0f, 1.0f, kRate);
        return thud + knock.band * 0.9f * Decay(t, 0.03) + crack.high * 0.6f * Decay(t, 0.012);
    });
}

SynthClip SynthBossDeath() {
    // Two detuned saws sinking from A2 towards the floor, darkened as they fall, over
    // rumbling noise that shudders slower and slower.
    XorShift32 noise(0xB055u);
    synth::StateVariableFilter tone;
    synth::StateVariableFilter rumble;
    double phaseA = 0.0;
    double phaseB = 0.0;
    double phaseSub = 0.0;
    double shudder = 0.0;
    const double length = Seconds(kBossDeathFrames);
    return Make(kBossDeathFrames, 0.85f, [&](double t) {
        const double x = t / length;
        const double hz = 110.0 * std::pow(2.0, -2.4 * x);
        const double stepA = hz / kRate;
        const double stepB = hz * 1.013 / kRate;
        const float saws = 0.5f * (synth::Saw(phaseA, stepA) + synth::Saw(phaseB, stepB));
        const float sub = synth::Sine(phaseSub);
        phaseA = Advance(phaseA, stepA);
        phaseB = Advance(phaseB, stepB);
        phaseSub = Advance(phaseSub, 0.5 * hz / kRate);
        tone.Process(saws, float(1800.0 * std::pow(2.0, -3.0 * x) + 150.0), 1.1f, kRate);
        rumble.Process(noise.Bipolar(), 260.0f, 1.2f, kRate);
        const float wobble = 0.65f + 0.35f * synth::Sine(shudder);
        shudder = Advance(shudder, (9.0 - 5.0 * x) / kRate);
        const float env = Attack(t, 0.02) * float(x < 0.55 ? 1.0 : std::pow(1.0 - (x - 0.55) / 0.45, 1.5));
        return (tone.low * 0.8f + sub * 0.35f + rumble.low * 1.4f * wobble) * env;
    });
}

SynthClip SynthHurt() {
    // A falling saw, roughened by a fast wobble, shaped by two vowel bands ("uh").
    synth::StateVariableFilter formant1;
    synth::StateVariableFilter formant2;
    double phase = 0.0;
    const double length = Seconds(kHurtFrames);
    return Make(kHurtFrames, 0.7f, [&](double t) {
        const double x = t / length;
        const double hz = (210.0 - 80.0 * x) * (1.0 + 0.03 * std::sin(2.0 * synth::kPi * 31.0 * t));
        const double step = hz / kRate;
        const float buzz = synth::Saw(phase, step);
        phase = Advance(phase, step);
        formant1.Process(buzz, 650.0f, 0.35f, kRate);
        formant2.Process(buzz, 1150.0f, 0.45f, kRate);
        const float env = Attack(t, 0.008) * Decay(t, 0.12) * Attack(length - t, 0.06);
        return (formant1.band + 0.6f * formant2.band + 0.15f * buzz) * env;
    });
}

SynthClip SynthBlockBreak() {
    // A low thump for the weight of the block, a band of crunching noise that
    // shudders as it falls apart, and a few small chips clicking after it.
    XorShift32 noise(0xB10C4u);
    XorShift32 chips(0xC41935u);
    synth::StateVariableFilter crunch;
    synth::StateVariableFilter chip;
    double phase = 0.0;
    double nextChip = 0.05;
    double chipAt = -1.0;
    return Make(kBlockBreakFrames, 0.8f, [&](double t) {
        const double hz = 55.0 + 80.0 * Decay(t, 0.05);
        const float thud = synth::Sine(phase) * Decay(t, 0.07);
        phase = Advance(phase, hz / kRate);
        const float grain = 0.6f + 0.4f * float(chips.Bipolar() > 0.0f);
        crunch.Process(noise.Bipolar() * grain, float(1400.0 - 700.0 * std::min(t / 0.2, 1.0)), 0.7f, kRate);
        if (t >= nextChip) {
            chipAt = t;
            nextChip = t + 0.03 + 0.04 * (0.5 + 0.5 * chips.Bipolar());
        }
        chip.Process(noise.Bipolar(), 3000.0f, 0.5f, kRate);
        const float chipEnv = chipAt >= 0.0 ? Decay(t - chipAt, 0.006) * Decay(t, 0.12) : 0.0f;
        return 0.8f * thud + crunch.band * 1.2f * Attack(t, 0.003) * Decay(t, 0.09) + chip.band * 0.8f * chipEnv;
    });
}

namespace {

// One footfall: a knock of filtered noise (`bandHz`, rung by a low `damping`) over a
// falling sine thud (`thudHz`), shaped by `tau`. Each ground has its own seed, so
// its steps never sound like another's.
SynthClip Step(size_t frames, uint32_t seed, float bandHz, float damping, double thudHz, double tau, float peak) {
    XorShift32 noise(seed);
    synth::StateVariableFilter knock;
    double phase = 0.0;
    return Make(frames, peak, [&](double t) {
        knock.Process(noise.Bipolar(), bandHz, damping, kRate);
        const float thud = synth::Sine(phase) * Decay(t, tau * 0.8);
        phase = Advance(phase, thudHz * (0.7 + 0.3 * Decay(t, 0.02)) / kRate);
        return (knock.band + 0.5f * thud) * Attack(t, 0.002) * Decay(t, tau);
    });
}

} // namespace

SynthClip SynthStepDirt() { return Step(kStepDirtFrames, 0xD1127u, 420.0f, 1.4f, 90.0, 0.035, 0.45f); }

SynthClip SynthStepStone() { return Step(kStepStoneFrames, 0x570E5u, 2300.0f, 0.8f, 160.0, 0.014, 0.45f); }

SynthClip SynthStepWood() { return Step(kStepWoodFrames, 0x900D5u, 380.0f, 0.12f, 120.0, 0.04, 0.5f); }

SynthClip SynthStepLeaves() {
    // Many small crackles rather than one knock: bright noise, gated fast and
    // unevenly, under a slow swell.
    XorShift32 noise(0x1EAF5u);
    XorShift32 gate(0x6A7Eu);
    synth::StateVariableFilter hiss;
    float held = 0.0f;
    const double length = Seconds(kStepLeavesFrames);
    return Make(kStepLeavesFrames, 0.4f, [&](double t) {
        hiss.Process(noise.Bipolar(), 3800.0f, 1.0f, kRate);
        if (gate.Bipolar() > 0.93f) held = 1.0f;
        held *= 0.995f;
        const float swell = float(std::sin(synth::kPi * std::pow(t / length, 0.6)));
        return hiss.high * (0.3f + held) * swell;
    });
}

SynthClip SynthMenuClick() {
    // A square blip that drops an octave in its first few milliseconds: a tick.
    double phase = 0.0;
    return Make(kMenuClickFrames, 0.45f, [&](double t) {
        const double hz = 900.0 + 900.0 * Decay(t, 0.004);
        const double step = hz / kRate;
        const float v = synth::Pulse(phase, step, 0.5) * Decay(t, 0.012);
        phase = Advance(phase, step);
        return v;
    });
}
