#pragma once
// What the full-screen key needs of the display: whether the game fills the
// screen, and the two switches. SdlScreenMode works on the game's window (SDL's
// current GL window); tests give their own.
#include <glm/vec2.hpp>

namespace pf {

class ScreenMode {
public:
    virtual ~ScreenMode() = default;
    virtual bool IsFullScreen() const = 0;
    // Back to a window: the size it had before full screen, or `size` when it had
    // none (the game started in full screen).
    virtual void SetWindowed(glm::ivec2 size) = 0;
    // Full screen at the display's current resolution.
    virtual void SetFullScreen() = 0;
};

class SdlScreenMode : public ScreenMode {
public:
    bool IsFullScreen() const override;
    void SetWindowed(glm::ivec2 size) override;
    void SetFullScreen() override;
};

} // namespace pf
