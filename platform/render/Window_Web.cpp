// The window as the browser's page has it: a canvas on WebGL 2, drawn at the
// screen's density, its frames paced by the page.
#include "platform/render/Window.h"

#include <SDL.h>
#include <emscripten/html5.h>

namespace pf {

void Window::RequestContextVersion() {
    // WebGL 2: OpenGL ES 3.0, which runs the 3.3 core shaders once GlslDialect has
    // turned them into GLSL ES.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

bool Window::HasNeededGl() { return true; }  // the context asked for is WebGL 2 or nothing

float Window::PagePixelRatio() const { return PixelRatioFor(float(emscripten_get_device_pixel_ratio())); }

void Window::FollowPagePixelRatio() {
    // SDL sizes the canvas's pixels to its CSS size (it would follow the density
    // only uncapped); the canvas's CSS size stays the page's (100vw x 100vh), so
    // pointer positions stay in window pixels.
    const glm::ivec2 pixels = PagePixels();
    emscripten_set_canvas_element_size("#canvas", pixels.x, pixels.y);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s(0);
    if (window_) emscripten_get_canvas_element_size("#canvas", &s.x, &s.y);
    return s;
}

float Window::displayDpi() const {
    // A page's window is measured in CSS pixels, which the browser has already scaled
    // to the screen's density; SDL's figure there counts device pixels and would
    // scale the interface a second time.
    return kDefaultDpi;
}

void Window::AfterSwap() {
    // SDL puts the canvas back to one pixel per CSS pixel on every resize of the
    // page, also one that leaves the window's size alone (a zoom, a new density).
    if (drawableSize() != PagePixels()) FollowPagePixelRatio();
}

// The page paces the frames (one an animation frame); sleeping would only stall it.
void Window::PaceFrame() {}

} // namespace pf
