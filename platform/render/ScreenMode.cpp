#include "platform/render/ScreenMode.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace pf {

namespace {

// The window whose GL context is current: the game has one window.
SDL_Window* GameWindow() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) Log::Error("full screen: there is no game window");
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
    if (SDL_SetWindowFullscreen(window, 0) != 0) Log::Error(std::string("full screen off: ") + SDL_GetError());
    SDL_SetWindowSize(window, size.x, size.y);
}

void SdlScreenMode::SetFullScreen() {
    SDL_Window* window = GameWindow();
    if (!window) return;
    // The desktop's own mode: full screen at the display's current resolution.
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Error(std::string("full screen on: ") + SDL_GetError());
}

} // namespace pf
