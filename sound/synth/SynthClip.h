#pragma once
// A sound the game makes in code instead of loading a file: 16-bit samples,
// interleaved when there is more than one channel. All of ours are mono.
#include <cstddef>
#include <cstdint>
#include <vector>

// Low enough to keep every clip small, high enough for the brightest blip.
inline constexpr int kSynthRate = 22050;

struct SynthClip {
    std::vector<int16_t> samples;
    int sampleRate = kSynthRate;
    int channels = 1;

    size_t frames() const { return samples.size() / size_t(channels); }
    double lengthSeconds() const { return double(frames()) / double(sampleRate); }
};
