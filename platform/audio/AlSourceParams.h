#pragma once
// What an OpenAL source needs to know to sound like one of our AudioSources: the
// main voice and its one-shot voices share these, so a change to the AudioSource
// reaches every voice it owns. Internal to platform/audio.
#include <cmath>

#include <glm/glm.hpp>

namespace pf {

// Our game frame is left-handed (x east, y up, z north); OpenAL's is right-handed.
// Flipping z maps one onto the other and keeps east on the right of a listener
// that faces north. Every position and direction we hand to OpenAL goes through here.
inline glm::vec3 ToAlFrame(const glm::vec3& game) { return {game.x, game.y, -game.z}; }

inline bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct AlSourceParams {
    bool relative = true;        // 2-D: pinned to the listener
    glm::vec3 alPosition{0.0f};  // already in OpenAL's frame
    float pitch = 1.0f;
    float gain = 1.0f;           // volume with mute applied

    // Writes everything but the buffer and looping to `source` (context bound).
    void ApplyTo(unsigned source, float gainScale = 1.0f) const;
};

} // namespace pf
