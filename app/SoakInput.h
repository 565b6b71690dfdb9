#pragma once
// --soak: random play pushed through SDL's event queue each frame, the way a
// restless player would: walk, jump, look around, strike, place stone, switch weapons,
// and now and then open the inventory or the configuration window and close it
// again. Windows stay open only briefly, so most of the time is spent playing.
#include <random>
#include <vector>

#include "platform/engine/EngineSystem.h"

class SoakInput : public pf::EngineSystem {
public:
    SoakInput(unsigned long long seed, int windowW, int windowH);

    void BeginFrame() override;

private:
    enum class Window { None, Inventory, Config };

    void Walk();
    void Look();
    void Strike();
    void ToggleWindow();
    void TapKey(int scancode);
    void PushButton(bool down);
    float Uniform(float lo, float hi);
    int Frames(float loSeconds, float hiSeconds);

    std::mt19937_64 rng_;
    int centreX_, centreY_;
    int pitchSum_ = 0;       // all vertical motion pushed so far, in pixels
    int walkKey_ = -1;       // the held movement key, or -1
    int walkFrames_ = 0;     // frames until the next walking choice
    int strikeFrames_ = 0;   // >0: the left button is held this many more frames
    int idleFrames_ = 0;     // frames until the next strike or switch
    int windowFrames_ = 0;   // frames until a window opens, or closes if one is open
    Window open_ = Window::None;
    std::vector<int> releaseNext_;  // keys tapped last frame
};
