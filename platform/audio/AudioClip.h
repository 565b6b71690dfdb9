#pragma once
// A sound held in an OpenAL buffer: 16-bit PCM, mono or stereo, made from samples
// the game already has (our clips are synthesized in code, sound/synth). Clips are
// shared: the tables that name them and the sources that play them hold the same
// shared_ptr. A clip made without a device keeps only its shape (name, rate,
// length), so sources still answer sensibly when the game runs silent.
//
// Mono clips on a spatial source are placed in the world; stereo clips always play
// as they are, which suits music.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace pf {

class AudioDevice;
class AudioSystem;

class AudioClip {
public:
    // `samples` holds frames of `channels` (1 or 2, interleaved) samples. Returns
    // null, and logs why, for no samples, a bad channel count or rate, or a sample
    // count that is not whole frames. `system` may be null or without a device.
    static std::shared_ptr<AudioClip> Create(AudioSystem* system, std::string name,
                                             std::span<const int16_t> samples, int channels, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return frames_; }
    float length() const { return float(double(frames_) / double(sampleRate_)); }  // seconds
    bool loaded() const { return buffer_ != 0; }  // has an OpenAL buffer

private:
    friend class AudioSource;
    AudioClip(std::string name, int channels, int sampleRate, size_t frames);

    std::string name_;
    int channels_;
    int sampleRate_;
    size_t frames_;
    std::shared_ptr<AudioDevice> device_;
    unsigned buffer_ = 0;
};

} // namespace pf
