#include "platform/render/ScreenMode.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Window.h"

namespace pf {

namespace {

// Where the window's size before full screen is kept, as SDL window data.
constexpr const char* kWindowedSize = "cubeclaw.windowedSize";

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
    if (SDL_SetWindowFullscreen(window, 0) != 0) pf::Log::Error(std::string("full screen off: ") + SDL_GetError());
    // The size the window had before full screen, noted on the window itself (so
    // whichever scene switches back knows it); `size`, fitted to the work area,
    // when the game started in full screen.
    const auto noted = reinterpret_cast<intptr_t>(SDL_GetWindowData(window, kWindowedSize));
    glm::ivec2 back(int(noted >> 16), int(noted & 0xffff));
    if (noted == 0) {
        SDL_Rect usable{};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        back = SDL_GetDisplayUsableBounds(display, &usable) == 0 ? pf::Window::FitInside(size, {usable.w, usable.h}) : size;
    }
    SDL_SetWindowSize(window, back.x, back.y);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlScreenMode::SetFullScreen() {
    SDL_Window* window = GameWindow();
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0 && w < 0x8000 && h < 0x10000)
        SDL_SetWindowData(window, kWindowedSize, reinterpret_cast<void*>((intptr_t(w) << 16) | intptr_t(h)));
    // The desktop's own mode: full screen at the display's current resolution.
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Error(std::string("full screen on: ") + SDL_GetError());
}

} // namespace pf
