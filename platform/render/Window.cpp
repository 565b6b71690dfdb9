#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>


#include "platform/render/GlContext.h"

namespace pf {

namespace {

// A window taller or wider than the display's work area (a 1280 x 720 window on a
// 1280 x 720 screen with a panel) comes up shrunk to fit it, frame included, and
// centred in it. SDL knows the frame only once the window exists.
void FitUsableBounds(SDL_Window* window, glm::ivec2 want) {
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        SDL_ClearError();
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) SDL_ClearError();
    const glm::ivec2 fit = pf::Window::FitInside(want, {usable.w - left - right, usable.h - top - bottom});
    if (fit == want) return;
    SDL_SetWindowSize(window, fit.x, fit.y);
    SDL_SetWindowPosition(window, usable.x + left + (usable.w - left - right - fit.x) / 2,
                          usable.y + top + (usable.h - top - bottom - fit.y) / 2);
}


void Fail(std::string* err, const std::string& what) {
    if (err) *err = what;
}

void RequestCoreContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// SDL video stays up once started, and the GL driver library stays loaded, for
// the rest of the process (SDL_Quit at exit tears both down). Mesa's drivers leak
// on every unload and take tens of milliseconds to load again, and a game opens
// one window for its whole run anyway.
bool StartVideo(bool headless, std::string* err) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (headless && driver && std::string(driver) != "offscreen") {
            Fail(err, std::string("SDL video already runs driver '") + driver +
                          "'; a headless window needs 'offscreen'");
            return false;
        }
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(err, std::string("SDL video init failed: ") + SDL_GetError());
        return false;
    }
    static bool libraryPinned = false;
    if (!libraryPinned) {
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            Fail(err, std::string("cannot load the OpenGL library: ") + SDL_GetError());
            return false;
        }
        libraryPinned = true;
    }
    return true;
}

std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

} // namespace

Window::~Window() { Destroy(); }

bool Window::Create(const WindowOptions& options, std::string* err) {
    Destroy();
    if (options.width <= 0 || options.height <= 0) {
        Fail(err, "window size must be positive");
        return false;
    }
    headless_ = options.headless;
    if (headless_) {
        // Override priority beats an SDL_VIDEODRIVER left in the environment;
        // it has to be set before the video subsystem starts.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (!StartVideo(headless_, err)) return false;

    RequestCoreContext();
    RequestContextVersion();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (headless_) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        Fail(err, std::string("cannot create window: ") + SDL_GetError());
        Destroy();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Fail(err, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        Destroy();
        return false;
    }
    GlContext::Created();
    if (!HasNeededGl()) {
        Fail(err, "OpenGL 3.3 core is needed, got " + GlString(GL_VERSION));
        Destroy();
        return false;
    }
    glVersion_ = GlString(GL_VERSION);
    glRenderer_ = GlString(GL_RENDERER);
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0) SDL_ClearError();
    cap_ = options.vsync ? 0 : -1;
    if (!headless_) FitUsableBounds(window_, glm::ivec2(options.width, options.height));
    SDL_GetWindowSize(window_, &size_.x, &size_.y);
    FollowPagePixelRatio();
    return true;
}

float Window::PixelRatioFor(float devicePixelRatio) {
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 1.0f) return 1.0f;
    return std::min(devicePixelRatio, kMaxPixelRatio);
}

glm::ivec2 Window::PagePixels() const {
    const float ratio = PagePixelRatio();
    return {std::max(1, int(std::lround(size_.x * ratio))), std::max(1, int(std::lround(size_.y * ratio)))};
}

glm::ivec2 Window::FitInside(glm::ivec2 want, glm::ivec2 room) {
    if (room.x <= 0 || room.y <= 0 || (want.x <= room.x && want.y <= room.y)) return want;
    const double k = std::min(double(room.x) / want.x, double(room.y) / want.y);
    return glm::max(glm::ivec2(int(want.x * k), int(want.y * k)), glm::ivec2(64));
}

void Window::SetFrameRateCap(int fps) {
    cap_ = fps;
    if (window_ && SDL_GL_SetSwapInterval(fps == 0 ? 1 : 0) != 0) SDL_ClearError();
    nextFrame_ = std::chrono::steady_clock::now();
}

void Window::Destroy() {
    if (context_) {
        if (frameBefore_) glDeleteSync(static_cast<GLsync>(frameBefore_));
        frameBefore_ = nullptr;
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
        GlContext::Destroyed();
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    glVersion_.clear();
    glRenderer_.clear();
    size_ = glm::ivec2(0);
}

void Window::SwapBuffers() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    AfterSwap();
    // A shown window's swap hands the finished frame to the display, so the
    // driver works on one frame at a time. The offscreen surface's swap shows
    // nothing and returns at once: a software driver then queues frame after
    // frame, each with its own binned geometry (about 100 MB more at 1280 x 720).
    // Waiting for the frame before this one keeps the headless game to what it
    // costs in a window, while the driver still rasterises one frame as the game
    // builds the next (waiting for this frame would leave its threads idle then).
    if (headless_) {
        WaitForFrameBefore();
        return;
    }
    PaceFrame();
}

void Window::WaitForFrameBefore() {
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (frameBefore_) {
        // A second is forever for one frame: a driver that takes longer has failed,
        // and waiting on would only hang the game.
        glClientWaitSync(static_cast<GLsync>(frameBefore_), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000ull);
        glDeleteSync(static_cast<GLsync>(frameBefore_));
    }
    frameBefore_ = drawn;
    if (!drawn) glFinish();  // no fence to wait on next time: wait now instead
}

void Window::OnResized(int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised: keep the last real size
    size_ = {width, height};
    FollowPagePixelRatio();
    if (onResized_) onResized_(width, height);
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (!window_ || event.type != SDL_WINDOWEVENT) return false;
    if (event.window.windowID != SDL_GetWindowID(window_)) return false;
    if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
    OnResized(event.window.data1, event.window.data2);
    return true;
}

bool Window::PumpQuitEvents() {
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit = true;
        HandleEvent(event);
    }
    return quit;
}

} // namespace pf
