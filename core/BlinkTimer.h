#pragma once
// A flag that flips each time its half-period has strictly passed.
#include "platform/engine/Time.h"

class BlinkTimer {
public:
    explicit BlinkTimer(float blinkTime) : _waitingTime(blinkTime) {}

    bool _blink = false;

    void Update() {
        _time += pf::Time::deltaTime();
        if (_time > _waitingTime) {
            _time = 0.0f;
            _blink = !_blink;
        }
    }

private:
    float _time = 0.0f;
    float _waitingTime;
};
