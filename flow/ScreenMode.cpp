#include "flow/ScreenMode.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Window.h"

namespace {

// The window whose GL context is current: the game has one window.
SDL_Window* GameWindow() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) pf::Log::Error("full screen: there is no game window");
    return window;
}

} // namespace

bool SdlScreenMode::IsFullScreen() const {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    return window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlScreenMode::SetWindowed(glm::ivec2 size) {
    SDL_Window* window = GameWindow();
    if (!window) return;
    if (SDL_SetWindowFullscreen(window, 0) != 0) pf::Log::Error(std::string("full screen off: ") + SDL_GetError());
    // SDL gives the window back the size it had before; one that still fills the
    // display never had another, and gets `size`, fitted to the work area.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) return;
    if (w < display.w || h < display.h) return;
    SDL_Rect usable = display;
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0) usable = display;
    const glm::ivec2 fit = pf::Window::FitInside(size, {usable.w, usable.h});
    SDL_SetWindowSize(window, fit.x, fit.y);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlScreenMode::SetFullScreen() {
    SDL_Window* window = GameWindow();
    if (!window) return;
    // The desktop's own mode: full screen at the display's current resolution.
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        pf::Log::Error(std::string("full screen on: ") + SDL_GetError());
}
