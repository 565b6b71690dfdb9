#pragma once
// Seconds of game time since construction or the last Reset(); its owner advances it.
#include "platform/engine/Time.h"

class MySimpleTimer {
public:
    float _time = 0.0f;

    void Update() { _time += pf::Time::deltaTime(); }
    void Reset() { _time = 0.0f; }
};
