/*
 * Opens an OpenAL device, either a backend's output or a loopback one mixed on request, and keeps
 * its context and one-shot voices with it. Both open functions store the device in the object
 * first and then run CreateContext, so a failure there returns null and the destructor closes the
 * device. Later AL work by clips and sources follows one pattern: Bind, the calls, then Check,
 * which reads the error of the current context.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdio>

#include "platform/engine/Log.h"

namespace pf {

namespace {
std::string AlcErrorText(ALCdevice* device) {
    const ALCenum err = alcGetError(device);
    char text[48];
    std::snprintf(text, sizeof text, "ALC error 0x%04x", unsigned(err));
    return text;
}
} // namespace

std::shared_ptr<AudioDevice> AudioDevice::OpenBackend(const std::string& name, int oneShotVoices,
                                                      std::string* why) {
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) {
        *why = name.empty() ? "no default output device" : "no output device '" + name + "'";
        return nullptr;
    }
    std::shared_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = device;
    d->clock_ = Clock::RealTime;
    // The first query rests on an extension that may be absent, so the plain specifier stands in
    // when it gives null.
    const ALCchar* opened = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!opened) opened = alcGetString(device, ALC_DEVICE_SPECIFIER);
    d->name_ = opened ? opened : "";
    if (!d->CreateContext(nullptr, oneShotVoices, why)) return nullptr;
    return d;
}

std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, int oneShotVoices, std::string* why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        *why = "OpenAL has no loopback devices";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        *why = "could not open a loopback device";
        return nullptr;
    }
    std::shared_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = device;
    d->clock_ = Clock::OnDemand;
    d->name_ = "loopback";
    d->renderSamples_ = render;
    // The format must match Render, which hands over interleaved int16_t pairs. The closing 0 ends
    // the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,     ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,            sampleRate,
                                 ALC_HRTF_SOFT,            ALC_FALSE,
                                 0};
    if (!d->CreateContext(attributes, oneShotVoices, why)) return nullptr;
    return d;
}

bool AudioDevice::CreateContext(const int* attributes, int oneShotVoices, std::string* why) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_) {
        *why = "could not create a context on '" + name_ + "': " + AlcErrorText(device_);
        return false;
    }
    alcMakeContextCurrent(context_);
    canTellDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
    // The device may run at another rate than asked for, so the real one is read back.
    ALCint rate = 0;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    sampleRate_ = rate;
    alGetError();  // start clean
    oneShots_.Create(oneShotVoices);
    return true;
}

// The voices need a current context to be deleted, a context must not be current when destroyed,
// and the device closes last. context_ is null when CreateContext failed.
AudioDevice::~AudioDevice() {
    if (context_) {
        Bind();
        oneShots_.Destroy();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

void AudioDevice::Bind() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// OpenAL keeps the first error until it is read, so one Check after several calls reports the
// earliest of them and clears it.
bool AudioDevice::Check(const char* where) const {
    const ALenum err = alGetError();
    if (err == AL_NO_ERROR) return true;
    char text[96];
    std::snprintf(text, sizeof text, "audio: OpenAL error 0x%04x in %s", unsigned(err), where);
    Log::Error(text);
    return false;
}

bool AudioDevice::connected() const {
    if (!canTellDisconnect_) return true;
    // Starts as true so that a query that writes nothing counts as connected.
    ALCint yes = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &yes);
    return yes == ALC_TRUE;
}

size_t AudioDevice::Render(std::span<int16_t> stereo) {
    if (clock_ != Clock::OnDemand || !renderSamples_) return 0;
    // An odd sample at the end is left unwritten: 5 samples make 2 frames.
    const size_t frames = stereo.size() / 2;
    if (frames == 0) return 0;
    renderSamples_(device_, stereo.data(), ALCsizei(frames));
    return frames;
}

} // namespace pf
