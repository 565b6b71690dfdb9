/*
 * Shares a fixed set of OpenAL sources among many owners by tagging each voice with the owner and
 * buffer of its last Play. Play takes a voice from Pick, overwrites the tags and starts it; the
 * later calls walk the whole set and act where a tag matches. Stop leaves the tags and the
 * attached buffer in place, while Forget and Release detach the buffer through Halt. Create has to
 * run first, as Play does nothing on an empty set.
 */
#include "platform/audio/OneShotPool.h"

#include <AL/al.h>

namespace pf {

OneShotPool::~OneShotPool() { Destroy(); }

void OneShotPool::Create(int voices) {
    Destroy();
    voices_.reserve(size_t(voices > 0 ? voices : 0));
    for (int i = 0; i < voices; ++i) {
        ALuint id = 0;
        alGenSources(1, &id);
        // The first failure ends the loop, and the pool works with the voices made so far.
        if (alGetError() != AL_NO_ERROR || id == 0) break;
        alSourcei(id, AL_LOOPING, AL_FALSE);
        voices_.push_back(Voice{id});
    }
}

void OneShotPool::Destroy() {
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    voices_.clear();
}

bool OneShotPool::Busy(const Voice& v) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Needs at least one voice. The first idle voice wins; if three busy ones started as plays 7, 5
// and 9, the voice of play 5 is returned.
OneShotPool::Voice& OneShotPool::Pick() {
    Voice* oldest = &voices_.front();
    for (Voice& v : voices_) {
        if (!Busy(v)) return v;
        if (v.started < oldest->started) oldest = &v;
    }
    return *oldest;
}

// OpenAL refuses to delete a buffer that is still attached to a source, so stopping alone is not
// enough.
void OneShotPool::Halt(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.buffer = 0;
}

void OneShotPool::Play(uint64_t owner, unsigned buffer, const AlSourceParams& params, float volumeScale) {
    if (voices_.empty() || buffer == 0) return;
    Voice& v = Pick();
    // A buffer can only be swapped on a stopped source.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, ALint(buffer));
    v.owner = owner;
    v.buffer = buffer;
    v.started = ++playCount_;
    v.volumeScale = volumeScale;
    params.ApplyTo(v.source, volumeScale);
    alSourcePlay(v.source);
}

void OneShotPool::Stop(uint64_t owner) {
    for (Voice& v : voices_) {
        if (v.owner == owner) alSourceStop(v.source);
    }
}

void OneShotPool::Pause(uint64_t owner) {
    for (Voice& v : voices_) {
        if (v.owner != owner) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) alSourcePause(v.source);
    }
}

void OneShotPool::Resume(uint64_t owner) {
    for (Voice& v : voices_) {
        if (v.owner != owner) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(v.source);
    }
}

void OneShotPool::Apply(uint64_t owner, const AlSourceParams& params) {
    for (Voice& v : voices_) {
        // The scale kept from Play is applied again, or a settings change would lose the shot's
        // own loudness.
        if (v.owner == owner) params.ApplyTo(v.source, v.volumeScale);
    }
}

void OneShotPool::Forget(unsigned buffer) {
    for (Voice& v : voices_) {
        if (v.buffer == buffer) Halt(v);
    }
}

void OneShotPool::Release(uint64_t owner) {
    for (Voice& v : voices_) {
        if (v.owner != owner) continue;
        Halt(v);
        v.owner = 0;
    }
}

int OneShotPool::busy() const {
    int n = 0;
    for (const Voice& v : voices_) n += Busy(v) ? 1 : 0;
    return n;
}

} // namespace pf
