#pragma once
// Brings back whatever falls out of the world: once its object sinks below height
// -60 it is put at height 60 over the same spot and falls back in. Runs while the
// game is paused too.
#include "platform/engine/ComponentT.h"

class ReSpon : public pf::ComponentT<ReSpon> {
public:
    static constexpr float kFloor = -60.0f;
    static constexpr float kBackAt = 60.0f;

    void Update() override;
};
