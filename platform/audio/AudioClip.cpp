/*
 * Checks PCM samples and copies them into an OpenAL buffer that lives as long as the clip. Bad
 * input gives null, while a missing device or an OpenAL error still gives a clip, only without a
 * buffer, so a non-null result does not mean it can be heard.
 */
#include "platform/audio/AudioClip.h"

#include <AL/al.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

namespace pf {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, size_t frames)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::Create(AudioSystem* system, std::string name, std::span<const int16_t> samples,
                                             int channels, int sampleRate) {
    const char* bad = nullptr;
    if (channels != 1 && channels != 2) bad = "channels must be 1 or 2";
    else if (sampleRate <= 0) bad = "sample rate must be positive";
    else if (samples.empty()) bad = "no samples";
    else if (samples.size() % size_t(channels) != 0) bad = "samples are not whole frames";
    if (bad) {
        Log::Error("audio: clip '" + name + "': " + bad);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, samples.size() / size_t(channels)));
    if (!system || !system->device()) return clip;

    const std::shared_ptr<AudioDevice>& device = system->device();
    device->Bind();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!device->Check("clip buffer")) return clip;
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 ALsizei(samples.size_bytes()), sampleRate);
    if (!device->Check("clip data")) {
        alDeleteBuffers(1, &buffer);
        return clip;
    }
    // Set together and only on success, so a non-zero buffer_ implies a device_ for the destructor
    // to use.
    clip->device_ = device;
    clip->buffer_ = buffer;
    return clip;
}

AudioClip::~AudioClip() {
    if (!buffer_) return;
    device_->Bind();
    // Main sources hold their clip, so only one-shot voices can still have it.
    device_->oneShots().Forget(buffer_);
    // OpenAL refuses to delete a buffer still attached to a source, so the pool has to let go of
    // it first.
    alDeleteBuffers(1, &buffer_);
    device_->Check("clip delete");
}

} // namespace pf
