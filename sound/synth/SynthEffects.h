#pragma once
// Our sound effects, made in code at kSynthRate, mono. Each has a fixed length:
//
//   SynthPickup      0.20 s  an item goes into the inventory (effect 0): a rising two-note blip
//   SynthClawSwing   0.30 s  the claws cut the air: a swept band of noise
//   SynthClawImpact  0.30 s  the claws land: a low thud under a short crack
//   SynthBossDeath   2.40 s  the boss falls: a rumble that sinks and fades
//   SynthHurt        0.28 s  the player takes a hit: a short falling buzz, a grunt
//
// All start and end in silence.
#include <cstddef>

#include "sound/synth/SynthClip.h"

inline constexpr size_t kPickupFrames = 4410;
inline constexpr size_t kClawSwingFrames = 6615;
inline constexpr size_t kClawImpactFrames = 6615;
inline constexpr size_t kBossDeathFrames = 52920;
inline constexpr size_t kHurtFrames = 6174;

SynthClip SynthPickup();
SynthClip SynthClawSwing();
SynthClip SynthClawImpact();
SynthClip SynthBossDeath();
SynthClip SynthHurt();
