#pragma once
// A fixed set of one-shot players: a sound takes the first one, in order, that is
// not busy, or is dropped when all are. A player is busy from the moment it is told
// to play until its clip has run its length (at its pitch; for ever while it loops)
// or it is stopped. That length is kept here on the frame clock, so a silent run
// with no audio device picks players exactly as one with sound; with a device a
// player the mixer still plays also counts as busy.
//
// The players are made once, by Create; playing allocates nothing.
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace pf {
class AudioClip;
class AudioSystem;
}

class SoundPool {
public:
    SoundPool() = default;
    SoundPool(SoundPool&&) = default;
    SoundPool& operator=(SoundPool&&) = default;

    // `count` players on `system` (null: silent players).
    void Create(int count, pf::AudioSystem* system);
    // Stops and releases every player.
    void Destroy();

    // Gives `clip` to the first free player and plays it; `now` is the frame clock
    // in seconds. The index of that player, or -1 when every one is busy.
    int Play(const std::shared_ptr<const pf::AudioClip>& clip, double now);
    // Stops every player and clears its clip.
    void StopAll();
    // Every player's volume and mute.
    void Apply(float volume, bool mute);

    bool IsBusy(size_t index, double now) const;
    int BusyCount(double now) const;

    size_t size() const { return sources_.size(); }
    pf::AudioSource& operator[](size_t index) { return sources_[index]; }
    const pf::AudioSource& operator[](size_t index) const { return sources_[index]; }

private:
    std::vector<pf::AudioSource> sources_;
    std::vector<double> busyUntil_;  // frame clock; 0 once stopped
};
