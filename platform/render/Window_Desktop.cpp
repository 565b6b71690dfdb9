// The window as a desktop has it: OpenGL 3.3 core, the display's own density, frames
// paced by the frame-rate cap.
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <thread>

namespace pf {

void Window::RequestContextVersion() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

bool Window::HasNeededGl() { return epoxy_gl_version() >= 33 && epoxy_is_desktop_gl() != 0; }

float Window::PagePixelRatio() const { return 1.0f; }

// A desktop window's back buffer is SDL's to size.
void Window::FollowPagePixelRatio() {}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s(0);
    if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

float Window::displayDpi() const {
    // The offscreen driver makes up a display; its figure says nothing about a screen.
    if (!window_ || headless_) return kDefaultDpi;
    int display = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) {
        SDL_ClearError();
        return kDefaultDpi;
    }
    return diagonal > 0.0f ? diagonal : kDefaultDpi;
}

void Window::AfterSwap() {}

void Window::PaceFrame() {
    if (cap_ <= 0) return;
    // Paced: sleep off what is left of this frame's share of a second.
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / cap_));
    const auto now = std::chrono::steady_clock::now();
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
    nextFrame_ = std::max(nextFrame_, now) + period;
}

} // namespace pf
