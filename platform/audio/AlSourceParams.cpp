/*
 * Copies one set of voice settings to an OpenAL source; gain 0.5 with gainScale 0.5 gives 0.25,
 * muted stays 0.
 */
#include "platform/audio/AlSourceParams.h"

#include <AL/al.h>

namespace pf {

void AlSourceParams::ApplyTo(unsigned source, float gainScale) const {
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, alPosition.x, alPosition.y, alPosition.z);
    alSourcef(source, AL_PITCH, pitch);
    alSourcef(source, AL_GAIN, gain * gainScale);
}

} // namespace pf
