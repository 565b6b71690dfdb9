/*
 * Makes the sound source on the first source() call, copying the settings into it then; afterwards
 * LateUpdate refreshes only its position, not its volume.
 */
#include "platform/fps/FPAudioSource.h"

#include "platform/engine/GameObject.h"

namespace pf {

AudioSource& FPAudioSource::source() {
    if (!source_) {
        source_ = std::make_unique<AudioSource>();
        source_->SetVolume(volume);
        source_->SetSpatial(spatial);
        source_->SetPosition(transform().position());
    }
    return *source_;
}

void FPAudioSource::LateUpdate() {
    if (source_ && spatial) source_->SetPosition(transform().position());
}

} // namespace pf
