#pragma once
// Our two pieces of music, seamless loops in the chip style: a pulse lead with a
// short echo, a soft pulse arpeggio, a triangle bass and a small drum kit.
//
//   SynthTitleMusic  C major, I-vi-IV-V, 105 BPM, 4 bars:  201600 frames (9.14 s)
//   SynthPlayMusic   A minor, i-VI-III-VII-i-VI-VII-V, 150 BPM, 8 bars: 282240 frames (12.8 s)
//
// Both run at kSynthRate, whole sixteenths of whole samples, so the loop length is
// exact.
#include "sound/synth/ChipSong.h"
#include "sound/synth/SynthClip.h"

inline constexpr size_t kTitleMusicFrames = 64 * 3150;
inline constexpr size_t kPlayMusicFrames = 128 * 2205;

ChipSong TitleMusicSong();
ChipSong PlayMusicSong();

SynthClip SynthTitleMusic();
SynthClip SynthPlayMusic();
