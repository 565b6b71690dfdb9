#pragma once
// One-shot run flags advanced by their owner each frame. A run ends at the first
// Update whose step carries the count strictly past the duration; the overshoot is
// dropped. A new timer counts as running and ends at its first positive step.
#include "platform/engine/Time.h"

class MoveTimer_NoReset {
public:
    virtual ~MoveTimer_NoReset() = default;

    bool _IsMove = true;

    void Update() {
        _timer += pf::Time::deltaTime();
        if (_timer > _waitingTime) {
            _timer = 0.0f;
            _IsMove = false;
        }
    }

    // While running only the duration changes; the count goes on.
    virtual void Start(float movetime) {
        _waitingTime = movetime;
        if (_IsMove) return;
        _timer = 0.0f;
        _IsMove = true;
    }

protected:
    float _timer = 0.0f;
    float _waitingTime = 0.0f;
};

// The same flag, but every Start begins the run again from 0.
class MoveTimer_Reset : public MoveTimer_NoReset {
public:
    void Start(float movetime) override {
        _waitingTime = movetime;
        _timer = 0.0f;
        _IsMove = true;
    }
};
