#pragma once
// The extra OpenAL sources behind AudioSource::PlayOneShot. They are made once when
// the device opens, so a one-shot in steady play allocates nothing: it takes an idle
// voice, or, when all are busy, the one that started longest ago. Each voice
// remembers which AudioSource fired it, so that source's Stop, Pause and setting
// changes reach it too. Internal to platform/audio; the context must be bound.
#include <cstdint>
#include <vector>

#include "platform/audio/AlSourceParams.h"

namespace pf {

class OneShotPool {
public:
    OneShotPool() = default;
    ~OneShotPool();
    OneShotPool(const OneShotPool&) = delete;
    OneShotPool& operator=(const OneShotPool&) = delete;

    // Makes up to `voices` sources; fewer if OpenAL runs out of them.
    void Create(int voices);
    void Destroy();

    void Play(uint64_t owner, unsigned buffer, const AlSourceParams& params, float volumeScale);
    void Stop(uint64_t owner);
    void Pause(uint64_t owner);
    void Resume(uint64_t owner);
    void Apply(uint64_t owner, const AlSourceParams& params);
    // Stops and detaches every voice that plays `buffer`, so the buffer can be deleted.
    void Forget(unsigned buffer);
    // Stops every voice of `owner` and lets go of it (the source is going away).
    void Release(uint64_t owner);

    int size() const { return int(voices_.size()); }
    int busy() const;  // playing or paused

private:
    struct Voice {
        unsigned source = 0;
        uint64_t owner = 0;
        unsigned buffer = 0;
        uint64_t started = 0;  // order of Play calls, to find the oldest
        float volumeScale = 1.0f;
    };
    static bool Busy(const Voice& v);
    Voice& Pick();
    static void Halt(Voice& v);

    std::vector<Voice> voices_;
    uint64_t playCount_ = 0;
};

} // namespace pf
