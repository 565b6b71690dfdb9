#pragma once
// The audio source of a scene object (a weapon's swing and impact sounds, a turret's
// shot). The OpenAL source is made the first time it is used, so templates hold
// none; without an audio system it is a silent source that still keeps its settings.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentT.h"

namespace pf {

class FPAudioSource : public ComponentT<FPAudioSource> {
public:
    float volume = 1.0f;
    bool spatial = false;  // a first-person weapon plays at the listener

    FPAudioSource() = default;
    FPAudioSource(const FPAudioSource& o) : ComponentT<FPAudioSource>(o), volume(o.volume), spatial(o.spatial) {}

    AudioSource& source();
    void LateUpdate() override;  // a spatial source follows its object

private:
    std::unique_ptr<AudioSource> source_;
};

} // namespace pf
