/*
 * Two parallel vectors, filled and emptied together, hold the players and the time each stays busy
 * until; index i means the same player in both. Play scans them through IsBusy and writes the end
 * time that later scans read, so callers must pass times from one clock. Before Create there are
 * no players, and Play returns -1.
 */
#include "sound/SoundPool.h"

#include <limits>

#include "platform/audio/AudioClip.h"

void SoundPool::Create(int count, pf::AudioSystem* system) {
    Destroy();
    sources_.reserve(size_t(count));
    for (int i = 0; i < count; ++i) sources_.emplace_back(system);
    busyUntil_.assign(size_t(count), 0.0);
}

void SoundPool::Destroy() {
    sources_.clear();
    busyUntil_.clear();
}

bool SoundPool::IsBusy(size_t index, double now) const {
    return now < busyUntil_[index] || sources_[index].isPlaying();
}

int SoundPool::BusyCount(double now) const {
    int busy = 0;
    for (size_t i = 0; i < sources_.size(); ++i) busy += IsBusy(i, now) ? 1 : 0;
    return busy;
}

int SoundPool::Play(const std::shared_ptr<const pf::AudioClip>& clip, double now) {
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (IsBusy(i, now)) continue;
        pf::AudioSource& source = sources_[i];
        source.SetClip(clip);
        source.Play();
        // An empty table slot plays nothing, so it leaves the player free.
        if (!clip) {
            busyUntil_[i] = 0.0;
        } else if (source.loop()) {
            busyUntil_[i] = std::numeric_limits<double>::infinity();
        } else {
            // The pitch is read once, here: a 2 s clip at pitch 2 started at 10 s holds its player
            // until 11 s, even if the pitch changes later.
            busyUntil_[i] = now + double(clip->length()) / double(source.pitch());
        }
        return int(i);
    }
    return -1;
}

void SoundPool::StopAll() {
    for (size_t i = 0; i < sources_.size(); ++i) {
        sources_[i].Stop();
        sources_[i].SetClip(nullptr);
        busyUntil_[i] = 0.0;
    }
}

void SoundPool::Apply(float volume, bool mute) {
    for (pf::AudioSource& source : sources_) {
        source.SetMute(mute);
        source.SetVolume(volume);
    }
}
