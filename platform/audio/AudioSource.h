#pragma once
// Something that plays clips: one main clip (Play, Stop, Pause, looping) plus any
// number of one-shots fired on top of it (PlayOneShot). Settings are kept here as
// plain values and written through to OpenAL, so they read back the same with or
// without a device. A source is 2-D by default (it plays at the listener); a spatial
// source sits at its position in the game frame.
//
// The sound manager sets every source's volume and mute each frame; a setter that
// changes nothing costs no OpenAL call. A spatial mono source fades as 1/distance
// beyond one unit (OpenAL's inverse-distance model).
//
// One-shots borrow voices from the system's shared pool and follow this source's
// later setting changes, Stop, Pause and UnPause, as if they were part of it; they
// end with it when it is destroyed.
//
// Without a device every call is a no-op: nothing is ever playing and time() is 0.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/audio/AlSourceParams.h"

namespace pf {

class AudioClip;
class AudioDevice;
class AudioSystem;

class AudioSource {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;

    AudioSource();  // on AudioSystem::Current(), or silent if there is none
    explicit AudioSource(AudioSystem* system);  // null: silent
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Stops the main clip (one-shots carry on) and takes the new one; null clears it.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    void SetLoop(bool loop);  // takes effect at once, also mid-play
    bool loop() const { return loop_; }
    // Playback speed and pitch together; clamped to [kMinPitch, kMaxPitch].
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }
    void SetVolume(float volume);  // clamped to 0..1
    float volume() const { return volume_; }
    // Silences the source (and its one-shots) without touching volume().
    void SetMute(bool mute);
    bool mute() const { return mute_; }
    void SetSpatial(bool spatial);
    bool spatial() const { return spatial_; }
    // Game frame; only heard while spatial.
    void SetPosition(const glm::vec3& position);
    const glm::vec3& position() const { return position_; }

    // The main clip from its start, also when paused or already playing.
    void Play();
    // The main clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, at volume() * volumeScale
    // (volumeScale clamped to 0..1). False if nothing could play it (no device, a
    // clip of another device).
    bool PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    // The main clip only, one-shots do not count: true from Play() until it ends
    // or is stopped; false while paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the main clip (0 when stopped). SetTime seeks while playing or
    // paused and is ignored otherwise: Play() always starts at 0.
    float time() const;
    void SetTime(float seconds);

private:
    void Attach(AudioSystem* system);
    void Release();
    AlSourceParams Params() const;
    void PushParams();
    int State() const;
    bool Playable(const AudioClip& clip) const;

    std::shared_ptr<AudioDevice> device_;  // null: silent
    unsigned source_ = 0;
    uint64_t owner_ = 0;  // tags our one-shot voices
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool spatial_ = false;
    glm::vec3 position_{0.0f};
};

} // namespace pf
