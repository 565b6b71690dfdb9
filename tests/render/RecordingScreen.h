#pragma once
// A display that only remembers what was asked of it, for the tests of what switches
// between full screen and a window.
#include <string>
#include <vector>

#include "platform/render/ScreenMode.h"

class RecordingScreen : public pf::ScreenMode {
public:
    explicit RecordingScreen(bool startsFull = false) : full(startsFull) {}
    bool full;
    std::vector<std::string> calls;
    bool IsFullScreen() const override { return full; }
    void SetWindowed(glm::ivec2 size) override {
        full = false;
        calls.push_back("window " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    void SetFullScreen() override {
        full = true;
        calls.push_back("full screen");
    }
};
