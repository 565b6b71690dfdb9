#pragma once
// A menu scene's music: when it starts, the settings are loaded (which restores
// the master volume) and music 0 plays, or plays on when a scene before started it.
#include "platform/engine/ComponentT.h"

class bgm_start : public pf::ComponentT<bgm_start> {
public:
    void Start() override;
};
