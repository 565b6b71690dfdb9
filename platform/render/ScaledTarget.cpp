/*
 * Keeps one offscreen framebuffer, reused between frames while the size and GL context stay the
 * same. Begin makes or reuses it and directs drawing there; End copies its colour to the screen
 * and points drawing back. The epoch tells which context the handles belong to, and 0 means there
 * is none.
 */
#include "platform/render/ScaledTarget.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/render/GlContext.h"

namespace pf {

glm::ivec2 ScaledTarget::SizeFor(glm::ivec2 screen, float scale) {
    // NaN would pass through clamp unchanged, so any non-finite scale counts as 1. A 1280 x 720
    // screen at 0.75 gives 960 x 540.
    const float s = std::isfinite(scale) ? std::clamp(scale, 0.5f, 1.0f) : 1.0f;
    return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * s)), glm::ivec2(1));
}

bool ScaledTarget::Begin(glm::ivec2 size) {
    const unsigned epoch = GlContext::CurrentEpoch();
    if (epoch == 0) return false;
    if (epoch_ != epoch || size != size_) {
        // Must run before the new epoch and size are stored: it compares the old epoch with the
        // current one and then resets both.
        Release();
        epoch_ = epoch;
        size_ = size;
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Also forgets the size, so the next Begin tries again from scratch.
        Release();
        return false;
    }
    return true;
}

void ScaledTarget::End(glm::ivec2 screen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
}

void ScaledTarget::Release() {
    // Under another context these numbers could name someone else's objects, so they are just
    // forgotten.
    if (framebuffer_ != 0 && epoch_ == GlContext::CurrentEpoch()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = colour_ = depth_ = 0;
    epoch_ = 0;
    size_ = glm::ivec2(0);
}

} // namespace pf
