#pragma once
// A tiny tracker for our music: a few chip-style voices and a drum line, written as
// one token per sixteenth step, rendered to samples. A song is one loop; rendering
// it as a loop folds whatever still rings past the end (releases, echoes, drum
// tails) back onto the start, so the clip repeats exactly as the song would if it
// simply went round again: no gap, no click at the seam.
//
// Note lines: "C5", "F#4", "Bb3" start a note (octave 4 holds A4 = 440 Hz),
// "-" holds the note before, "." is silence; "|" marks bars and is skipped.
// Drum lines: "k" kick, "s" snare, "h" closed hat, "o" open hat, "." nothing.
#include <string>
#include <vector>

#include "sound/synth/SynthClip.h"

enum class ChipWave { Pulse12, Pulse25, Pulse50, Triangle };

struct ChipTrack {
    ChipWave wave = ChipWave::Pulse25;
    float volume = 0.3f;
    std::string notes;
    float decaySeconds = 0.15f;  // from the attack peak down to `sustain`
    float sustain = 0.6f;
    float releaseSeconds = 0.04f;
    float vibratoSemitones = 0.0f;  // on notes held past a short while
    float echo = 0.0f;              // level of one repeat of each note, `echoSteps` later
    int echoSteps = 3;
};

struct ChipSong {
    int sampleRate = kSynthRate;
    int samplesPerStep = 2205;
    std::vector<ChipTrack> tracks;
    std::string drums;
    float drumVolume = 0.4f;
    float gain = 1.0f;
};

struct ChipNote {
    int step = 0;
    int steps = 1;  // length in steps
    int midi = 0;
};

struct ChipHit {
    int step = 0;
    char kind = 'k';
};

// The notes of a note line; `error` (when given) gets the first bad token.
std::vector<ChipNote> ParseChipNotes(const std::string& line, std::string* error = nullptr);
std::vector<ChipHit> ParseChipDrums(const std::string& line, std::string* error = nullptr);
// Steps in a line, bar marks skipped.
int ChipStepCount(const std::string& line);
// The song's length in steps: its longest line.
int ChipSongSteps(const ChipSong& song);

// The song `repeats` times in a row, with everything that rings on after the last
// step kept at the end.
std::vector<float> RenderChipSong(const ChipSong& song, int repeats);
// Exactly one loop, the ringing past its end folded onto its start.
std::vector<float> RenderChipLoop(const ChipSong& song);
SynthClip ChipLoopClip(const ChipSong& song);
