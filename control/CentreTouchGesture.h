#pragma once
// The look area in centre-crosshair mode: a drag still turns the view, but a finger
// that lands and lifts without dragging is a tap (place a block at the crosshair),
// and one that rests there long enough is a hold (strike until it lifts). So the
// finger never has to cover what it aims at. Fed once a frame with the look area's
// edges, its drag and the frame's time.
#include <glm/vec2.hpp>

class CentreTouchGesture {
public:
    static constexpr float kHoldSeconds = 0.3f;
    // A finger wobbles: moving less than this from where it landed is no drag.
    static constexpr float kSlopPixels = 12.0f;

    struct Frame {
        bool pressed = false;   // the look area's edges this frame
        bool held = false;
        bool released = false;
        glm::vec2 drag{0.0f};   // how far the look finger moved this frame, pixels
        float dt = 0.0f;        // seconds of real time since the last frame
    };
    struct Result {
        bool tap = false;     // this frame: place once
        bool strike = false;  // while true: strike
    };

    Result Next(const Frame& f);
    // Forgets the finger (touch play switched off, the game paused).
    void Cancel() { phase_ = Phase::Idle; }

private:
    enum class Phase { Idle, Undecided, Drag, Hold };

    Phase phase_ = Phase::Idle;
    float downFor_ = 0.0f;
    glm::vec2 travel_{0.0f};  // from where the finger landed
};
