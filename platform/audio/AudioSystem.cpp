/*
 * Opens one OpenAL device according to the options and keeps the listener, the master gain and,
 * where needed, the mixing going on it. The constructor does the opening, trying a silent loopback
 * device when a backend will not open, and records in mixing_ who drives the mixer; Render and
 * EndFrame act on that value. Listener settings are stored first and then written to OpenAL in one
 * go, so they read back the same without a device. mixing_ leaves Off only once a device is open,
 * and the context is bound before OpenAL is used.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/AlSourceParams.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace pf {

namespace {
AudioSystem* g_current = nullptr;

// The frame-clock mixer never catches up more than this in one frame: a long hitch
// just drops audio time instead of mixing seconds of nothing at once.
constexpr double kMaxFrameClockSeconds = 0.25;

// deviceName() returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoName;

// OpenAL Soft picks its backends once per process, on the first ALC call, from
// ALSOFT_DRIVERS. A user's own choice (say "wave") is left alone.
void PreferNullBackend() { setenv("ALSOFT_DRIVERS", "null", 0); }
} // namespace

AudioSystem::AudioSystem(const AudioOptions& options) {
    g_current = this;
    Open(options);
}

AudioSystem::~AudioSystem() {
    // An older system going away must not clear the pointer to a newer one.
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::SettleBackends(const AudioOptions& options) {
    if (options.output == AudioOutput::Offline || options.output == AudioOutput::Headless) PreferNullBackend();
}

void AudioSystem::Open(const AudioOptions& options) {
    std::string why;
    switch (options.output) {
    case AudioOutput::None:
        Log::Info("audio: no device asked for; sound is off");
        return;
    case AudioOutput::Offline:
        // Also settles the backend list for any headless system made later in
        // this process (tests make several).
        PreferNullBackend();
        device_ = AudioDevice::OpenLoopback(options.offlineSampleRate, options.oneShotVoices, &why);
        if (!device_) {
            Log::Error("audio: " + why + "; sound is off");
            return;
        }
        mixing_ = AudioMixing::OnDemand;
        break;
    case AudioOutput::Headless:
        PreferNullBackend();
        [[fallthrough]];
    case AudioOutput::Default:
        device_ = AudioDevice::OpenBackend(options.device, options.oneShotVoices, &why);
        // Headless arrives here too, so a null backend that fails to open also ends up on the
        // frame clock.
        if (!device_) {
            // Says so itself, in one line.
            if (OpenFrameClockFallback(options, why)) ApplyListener();
            return;
        }
        mixing_ = AudioMixing::RealTime;
        break;
    }
    Log::Info("audio: output '" + device_->name() + "' at " + std::to_string(device_->sampleRate()) + " Hz");
    ApplyListener();
}

bool AudioSystem::OpenFrameClockFallback(const AudioOptions& options, const std::string& why) {
    std::string loopbackWhy;
    device_ = AudioDevice::OpenLoopback(options.offlineSampleRate, options.oneShotVoices, &loopbackWhy);
    if (!device_) {
        Log::Error("audio: " + why + " and " + loopbackWhy + "; sound is off");
        return false;
    }
    Log::Info("audio: " + why + "; mixing silently on the frame clock");
    mixing_ = AudioMixing::FrameClock;
    // At 44100 Hz this is 11025 frames, or 22050 samples in stereo. Rounding up matters for rates
    // such as 22050, where a quarter second is 5512.5 frames.
    scratchFrames_ = size_t(std::ceil(kMaxFrameClockSeconds * device_->sampleRate()));
    scratch_ = std::make_unique<int16_t[]>(scratchFrames_ * 2);
    return true;
}

const std::string& AudioSystem::deviceName() const { return device_ ? device_->name() : kNoName; }

int AudioSystem::sampleRate() const { return device_ ? device_->sampleRate() : 0; }

void AudioSystem::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    const bool finite = IsFinite(position) && IsFinite(forward) &&
                        IsFinite(up);
    // A zero-length vector would normalize to NaN. One bad argument rejects the whole call, so the
    // last good listener stays.
    if (!finite || glm::length(forward) == 0.0f || glm::length(up) == 0.0f) return;
    listenerPosition_ = position;
    listenerForward_ = glm::normalize(forward);
    listenerUp_ = glm::normalize(up);
    ApplyListener();
}

void AudioSystem::SetListener(const glm::vec3& position, const glm::quat& rotation) {
    SetListener(position, rotation * glm::vec3(0.0f, 0.0f, 1.0f), rotation * glm::vec3(0.0f, 1.0f, 0.0f));
}

void AudioSystem::SetMasterVolume(float volume) {
    // std::clamp lets NaN through, so it has to be stopped here.
    if (!std::isfinite(volume)) return;
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyListener();
}

void AudioSystem::ApplyListener() {
    if (!device_) return;
    device_->Bind();
    const glm::vec3 p = ToAlFrame(listenerPosition_);
    const glm::vec3 f = ToAlFrame(listenerForward_);
    const glm::vec3 u = ToAlFrame(listenerUp_);
    // OpenAL takes the "at" vector first, then "up". The default forward (0, 0, 1) arrives as (0,
    // 0, -1).
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, masterVolume_);
    device_->Check("listener");
}

size_t AudioSystem::Render(std::span<int16_t> stereo) {
    // OnDemand is set only after the loopback device opened, so device_ needs no null check below.
    if (mixing_ != AudioMixing::OnDemand) return 0;
    device_->Bind();
    return device_->Render(stereo);
}

int AudioSystem::busyOneShots() const {
    if (!device_) return 0;
    // Telling busy voices apart needs the bound context; oneShotVoices() only reads a count.
    device_->Bind();
    return device_->oneShots().busy();
}

int AudioSystem::oneShotVoices() const { return device_ ? device_->oneShots().size() : 0; }

void AudioSystem::EndFrame() {
    if (!device_) return;
    device_->Bind();
    if (!lostLogged_ && !device_->connected()) {
        lostLogged_ = true;
        Log::Error("audio: the output device was lost; sound is off until restart");
    }
    if (mixing_ != AudioMixing::FrameClock || !Engine::Exists()) return;
    frameClockBacklog_ += double(Engine::Get().time().unscaledDeltaTime) * device_->sampleRate();
    // The cap also keeps the render within scratch_: a one-second hitch at 44100 Hz owes 44100
    // frames and is cut to 11025.
    frameClockBacklog_ = std::min(frameClockBacklog_, double(scratchFrames_));
    const size_t frames = size_t(frameClockBacklog_);
    if (frames == 0) return;
    // The fraction carries over: a frame owing 306.25 mixes 306 and keeps 0.25, so audio time does
    // not drift behind the frame clock.
    frameClockBacklog_ -= double(frames);
    device_->Render(std::span<int16_t>(scratch_.get(), frames * 2));
}

} // namespace pf
