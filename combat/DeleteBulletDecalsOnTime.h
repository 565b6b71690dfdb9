#pragma once
// A bullet hole that fades from the world `_DeleteTime` seconds of game time after it
// appeared: it takes itself out of the framework's decal list, then removes its
// object. Finding itself no longer listed is not expected and is logged.
#include "platform/engine/ComponentT.h"
#include "platform/engine/Routine.h"

class DeleteBulletDecalsOnTime : public pf::ComponentT<DeleteBulletDecalsOnTime> {
public:
    float _DeleteTime = 2.0f;

    void Start() override;
    pf::Routine DeleteBulletDecal();
};
