#pragma once
// Frame clock. deltaTime is the unscaled frame time times the time scale, so a time
// scale of 0 stops game time (and everything that waits on it).
namespace pf {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;          // game time since start
    double unscaledTime = 0.0;  // frame clock since start
    float fixedDeltaTime = 0.02f;
    long long frameCount = 0;
};

// Reads and writes the running engine's clock.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static float fixedDeltaTime();
    static long long frameCount();
};

} // namespace pf
