#pragma once
// Our sound effects, made in code at kSynthRate, mono. Each has a fixed length:
//
//   SynthPickup      0.20 s  an item goes into the inventory (effect 0): a rising two-note blip
//   SynthClawSwing   0.30 s  the claws cut the air: a swept band of noise
//   SynthClawImpact  0.30 s  the claws land: a low thud under a short crack
//   SynthBossDeath   2.40 s  the boss falls: a rumble that sinks and fades
//   SynthHurt        0.28 s  the player takes a hit: a short falling buzz, a grunt
//   SynthBlockBreak  0.35 s  a block gives way: a crunch over a thump, a few chips after
//   SynthStepDirt    0.16 s  a footstep on dirt: a soft, low scuff
//   SynthStepStone   0.12 s  on stone (and iron): a short hard tap
//   SynthStepWood    0.18 s  on a tree trunk: a hollow knock that rings a little
//   SynthStepLeaves  0.22 s  on leaves: a bright rustle
//   SynthMenuClick   0.06 s  a menu button is pressed: a short tick
//
// All start and end in silence.
#include <cstddef>

#include "sound/synth/SynthClip.h"

inline constexpr size_t kPickupFrames = 4410;
inline constexpr size_t kClawSwingFrames = 6615;
inline constexpr size_t kClawImpactFrames = 6615;
inline constexpr size_t kBossDeathFrames = 52920;
inline constexpr size_t kHurtFrames = 6174;
inline constexpr size_t kBlockBreakFrames = 7718;
inline constexpr size_t kStepDirtFrames = 3528;
inline constexpr size_t kStepStoneFrames = 2646;
inline constexpr size_t kStepWoodFrames = 3969;
inline constexpr size_t kStepLeavesFrames = 4851;
inline constexpr size_t kMenuClickFrames = 1323;

SynthClip SynthPickup();
SynthClip SynthClawSwing();
SynthClip SynthClawImpact();
SynthClip SynthBossDeath();
SynthClip SynthHurt();
SynthClip SynthBlockBreak();
SynthClip SynthStepDirt();
SynthClip SynthStepStone();
SynthClip SynthStepWood();
SynthClip SynthStepLeaves();
SynthClip SynthMenuClick();
