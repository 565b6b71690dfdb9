#pragma once
// A colour and depth framebuffer smaller than the screen, for drawing the 3D view
// at a fraction of the resolution and scaling it up with nearest filtering (a
// setting for weak machines: fewer pixels to shade). Needs a current GL context;
// handles made under an older context are dropped, not deleted (see GlContext).
#include <glm/glm.hpp>

namespace pf {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;
    ~ScaledTarget() { Release(); }

    // The target's size for a screen and a scale (0.5..1, clamped): at least 1 x 1.
    static glm::ivec2 SizeFor(glm::ivec2 screen, float scale);

    // Makes the target `size` (reallocating only when it changes) and draws into
    // it from now on. False when the driver refuses the framebuffer; drawing then
    // stays on the screen.
    bool Begin(glm::ivec2 size);
    // Scales what was drawn up onto the whole screen and draws to the screen again.
    void End(glm::ivec2 screen);
    glm::ivec2 size() const { return size_; }

private:
    void Release();

    unsigned epoch_ = 0;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0, depth_ = 0;  // renderbuffers
    glm::ivec2 size_{0};
};

} // namespace pf
