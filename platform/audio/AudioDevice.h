#pragma once
// The OpenAL device and context behind an AudioSystem. The system, and every clip
// and source made on it, hold it through a shared_ptr: whichever goes last closes
// the device, so no buffer or source name ever outlives its context, whatever order
// the game drops them in. Internal to platform/audio.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <AL/alc.h>

#include "platform/audio/OneShotPool.h"

namespace pf {

class AudioDevice {
public:
    // Who drives the mixer.
    enum class Clock {
        RealTime,  // the backend's own thread (a sound card, or OpenAL Soft's null backend)
        OnDemand,  // a loopback device mixed by Render() only
    };

    // A device of the backend by name, or its default one for an empty name.
    // Returns null and fills *why on failure.
    static std::shared_ptr<AudioDevice> OpenBackend(const std::string& name, int oneShotVoices, std::string* why);
    // A loopback device that mixes 16-bit stereo at `sampleRate` when asked to.
    static std::shared_ptr<AudioDevice> OpenLoopback(int sampleRate, int oneShotVoices, std::string* why);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    // OpenAL has one current context per process; every AL call of ours goes
    // through here first, so two systems alive at once (tests) do not mix up.
    void Bind() const;
    // Logs a pending AL error with `where`; false if there was one.
    bool Check(const char* where) const;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    Clock clock() const { return clock_; }
    bool connected() const;
    // Mixes `stereo.size() / 2` frames into `stereo` (interleaved left, right).
    // Loopback devices only; returns the frames mixed.
    size_t Render(std::span<int16_t> stereo);

    OneShotPool& oneShots() { return oneShots_; }
    const OneShotPool& oneShots() const { return oneShots_; }
    // Tags an AudioSource's one-shot voices; unique for this device's life.
    uint64_t NewOwnerToken() { return ++lastOwner_; }

private:
    AudioDevice() = default;
    bool CreateContext(const int* attributes, int oneShotVoices, std::string* why);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string name_;
    int sampleRate_ = 0;
    Clock clock_ = Clock::RealTime;
    void (*renderSamples_)(ALCdevice*, void*, int) = nullptr;
    bool canTellDisconnect_ = false;
    OneShotPool oneShots_;
    uint64_t lastOwner_ = 0;
};

} // namespace pf
