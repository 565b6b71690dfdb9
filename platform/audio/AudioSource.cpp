/*
 * Keeps a source's settings as plain values and mirrors them to an OpenAL source and to the
 * one-shot voices tagged with its owner token. Setters for pitch, volume, mute and place store the
 * value, then PushParams builds one AlSourceParams from the lot and applies it to both. Attach
 * fills device_, source_ and owner_ together and Release clears them together, so a null device_
 * marks a silent object whose methods leave OpenAL alone.
 */
#include "platform/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

namespace pf {

AudioSource::AudioSource() { Attach(AudioSystem::Current()); }

AudioSource::AudioSource(AudioSystem* system) { Attach(system); }

AudioSource::~AudioSource() { Release(); }

AudioSource::AudioSource(AudioSource&& other) noexcept { *this = std::move(other); }

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this == &other) return *this;
    Release();
    // The owner token moves along, so one-shots already playing follow the new object. The
    // moved-from shared_ptr is null, which leaves other silent and its destructor without work.
    device_ = std::move(other.device_);
    source_ = std::exchange(other.source_, 0u);
    owner_ = std::exchange(other.owner_, 0u);
    clip_ = std::move(other.clip_);
    loop_ = other.loop_;
    pitch_ = other.pitch_;
    volume_ = other.volume_;
    mute_ = other.mute_;
    spatial_ = other.spatial_;
    position_ = other.position_;
    return *this;
}

void AudioSource::Attach(AudioSystem* system) {
    if (!system || !system->device()) return;
    const std::shared_ptr<AudioDevice>& device = system->device();
    device->Bind();
    ALuint id = 0;
    alGenSources(1, &id);
    if (!device->Check("source") || id == 0) return;  // out of sources: this one stays silent
    device_ = device;
    source_ = id;
    owner_ = device_->NewOwnerToken();
    // A new OpenAL source is not listener-relative, while ours are 2-D by default, so the settings
    // go out at once.
    PushParams();
}

void AudioSource::Release() {
    if (!device_) return;
    device_->Bind();
    device_->oneShots().Release(owner_);
    alSourceStop(source_);
    // Detached before clip_ is dropped, since that may destroy the clip and a buffer in use cannot
    // be deleted.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    device_->Check("source delete");
    source_ = 0;
    owner_ = 0;
    clip_.reset();
    device_.reset();
}

// Mute is folded into gain here, so volume_ keeps its value for unmuting. A 2-D source gets the
// zero position, which relative to the listener means right at it.
AlSourceParams AudioSource::Params() const {
    AlSourceParams p;
    p.relative = !spatial_;
    p.alPosition = spatial_ ? ToAlFrame(position_) : glm::vec3(0.0f);
    p.pitch = pitch_;
    p.gain = mute_ ? 0.0f : volume_;
    return p;
}

void AudioSource::PushParams() {
    if (!device_) return;
    device_->Bind();
    const AlSourceParams p = Params();
    p.ApplyTo(source_);
    device_->oneShots().Apply(owner_, p);
    device_->Check("source settings");
}

// A clip without a buffer is refused quietly, as one made without a device is a normal case; only
// a device mismatch is logged.
bool AudioSource::Playable(const AudioClip& clip) const {
    if (!clip.buffer_) return false;
    if (clip.device_ == device_) return true;
    Log::Error("audio: clip '" + clip.name() + "' was made on another audio device");
    return false;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (device_) {
        device_->Bind();
        // OpenAL swaps buffers only on a stopped source.
        alSourceStop(source_);
        const bool playable = clip && Playable(*clip);
        alSourcei(source_, AL_BUFFER, playable ? ALint(clip->buffer_) : 0);
        device_->Check("set clip");
    }
    // The old clip is released only now that the source no longer holds its buffer. The new one is
    // kept even if not playable, so clip() reads back the same.
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (!device_) return;
    device_->Bind();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    device_->Check("loop");
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    // Clamping comes before the comparison, so asking for 5 when already at 3 costs no OpenAL
    // call.
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    PushParams();
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    PushParams();
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    PushParams();
}

void AudioSource::SetSpatial(bool spatial) {
    if (spatial == spatial_) return;
    spatial_ = spatial;
    PushParams();
}

void AudioSource::SetPosition(const glm::vec3& position) {
    if (!IsFinite(position) || position == position_) return;
    position_ = position;
    // A 2-D source just remembers the position; SetSpatial(true) sends it later.
    if (spatial_) PushParams();
}

void AudioSource::Play() {
    // A clip of another device was never attached (SetClip said so).
    if (!device_ || !clip_ || !clip_->buffer_ || clip_->device_ != device_) return;
    device_->Bind();
    // Rewind first: alSourcePlay alone would resume a paused source.
    alSourceRewind(source_);
    alSourcePlay(source_);
    device_->Check("play");
}

void AudioSource::Stop() {
    if (!device_) return;
    device_->Bind();
    alSourceStop(source_);
    device_->oneShots().Stop(owner_);
    device_->Check("stop");
}

void AudioSource::Pause() {
    if (!device_) return;
    device_->Bind();
    if (State() == AL_PLAYING) alSourcePause(source_);
    device_->oneShots().Pause(owner_);
    device_->Check("pause");
}

void AudioSource::UnPause() {
    if (!device_) return;
    device_->Bind();
    // Without the state test alSourcePlay would restart a playing clip and start a stopped one.
    if (State() == AL_PAUSED) alSourcePlay(source_);
    device_->oneShots().Resume(owner_);
    device_->Check("unpause");
}

bool AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!device_ || !Playable(clip) || device_->oneShots().size() == 0) return false;
    if (!std::isfinite(volumeScale)) volumeScale = 1.0f;
    device_->Bind();
    // The pool is given the buffer name, not a share in the clip; the clip's destructor calls
    // Forget to pull it from the voices.
    device_->oneShots().Play(owner_, clip.buffer_, Params(), std::clamp(volumeScale, 0.0f, 1.0f));
    return device_->Check("one-shot");
}

int AudioSource::State() const {
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
}

bool AudioSource::isPlaying() const {
    if (!device_) return false;
    device_->Bind();
    return State() == AL_PLAYING;
}

bool AudioSource::isPaused() const {
    if (!device_) return false;
    device_->Bind();
    return State() == AL_PAUSED;
}

float AudioSource::time() const {
    if (!device_) return 0.0f;
    device_->Bind();
    const int state = State();
    if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::SetTime(float seconds) {
    if (!device_ || !clip_ || !std::isfinite(seconds)) return;
    device_->Bind();
    const int state = State();
    if (state != AL_PLAYING && state != AL_PAUSED) return;
    // An offset at or past the end is an AL error; stay just inside the clip.
    const float last = float(double(clip_->frames() - 1) / double(clip_->sampleRate()));
    // Create refuses empty clips, so frames() - 1 cannot wrap. One second at 44100 Hz gives a last
    // offset of 44099 / 44100, about 0.99998.
    alSourcef(source_, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, last));
    device_->Check("seek");
}

} // namespace pf
