#pragma once
// The game window and its OpenGL 3.3 core context. Headless runs (CI, servers,
// tests) use SDL's "offscreen" video driver, which gets a real GL context from
// Mesa through EGL without any display, so everything renders as usual and can
// be read back. The event pump belongs to the input layer: it feeds resize
// events in through OnResized. One window at a time: GPU objects are tied to the
// one live context (see GlContext).
#include <chrono>
#include <functional>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace pf {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Cubeclaw";
    bool headless = false;
    bool vsync = true;  // best effort: a driver that refuses is not an error
    bool resizable = false;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current. On failure returns false,
    // leaves the window closed and fills *err (when given) with what went wrong.
    bool Create(const WindowOptions& options, std::string* err);
    void Destroy();

    bool isOpen() const { return window_ != nullptr; }
    bool headless() const { return headless_; }
    glm::ivec2 size() const { return size_; }
    // Pixels of the back buffer; differs from size() on high-DPI displays.
    glm::ivec2 drawableSize() const;
    // In the browser the window's size is in CSS pixels and the back buffer is drawn
    // at the screen's own density (devicePixelRatio), up to this many pixels per CSS
    // pixel: a phone's 3 would triple the pixels filled every frame for a sharpness
    // few can see. The world can be drawn at a share of it (the 3D resolution
    // setting); the interface always uses all of it.
    static constexpr float kMaxPixelRatio = 2.0f;
    // Back-buffer pixels per window pixel for a screen of that density.
    static float PixelRatioFor(float devicePixelRatio);
    // Diagonal dots per inch of the display the window is on, as SDL reports it.
    // Headless, closed, or when SDL cannot tell: kDefaultDpi, the size UI is drawn for.
    static constexpr float kDefaultDpi = 96.0f;
    float displayDpi() const;
    // For example "4.5 (Core Profile) Mesa 22.3.6"; empty while closed.
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }
    SDL_Window* handle() const { return window_; }

    void SwapBuffers();

    // How often frames go to the display: 0 waits for the display (vsync), a
    // positive number waits for no display but paces to at most that many frames a
    // second, a negative one runs free. Headless windows are never paced.
    void SetFrameRateCap(int fps);
    int frameRateCap() const { return cap_; }

    // A window of `want` that fits `room` (the display's usable area less the
    // window's frame): the same, or scaled down keeping its shape, at least 64 x 64.
    static glm::ivec2 FitInside(glm::ivec2 want, glm::ivec2 room);

    // The input layer calls this for SDL_WINDOWEVENT_SIZE_CHANGED.
    void OnResized(int width, int height);
    void SetResizeHandler(std::function<void(int, int)> handler) { onResized_ = std::move(handler); }

    // Hands a window event to OnResized when it is one; returns true if used.
    bool HandleEvent(const SDL_Event& event);

    // Drains the SDL queue, forwarding resizes; true once a quit was requested.
    // Meant for tests and tools that have no input layer.
    bool PumpQuitEvents();

private:
    void WaitForFrameBefore();

    SDL_Window* window_ = nullptr;
    void* frameBefore_ = nullptr;  // the fence after the last headless frame (a GLsync)
    void* context_ = nullptr;
    bool headless_ = false;
    glm::ivec2 size_{0};
    int cap_ = 0;
    std::chrono::steady_clock::time_point nextFrame_{};
    std::string glVersion_;
    std::string glRenderer_;
    std::function<void(int, int)> onResized_;

    glm::ivec2 PagePixels() const;  // the canvas's pixels for its size and the density

    // Where the browser's page and the desktop differ (Window_Web.cpp, Window_Desktop.cpp).
    static void RequestContextVersion();  // the GL the context is asked for
    static bool HasNeededGl();            // what the context came up with will do
    float PagePixelRatio() const;         // back-buffer pixels per window pixel
    void FollowPagePixelRatio();          // the canvas's pixels set to PagePixels()
    void AfterSwap();                     // the canvas's pixels kept to the density
    void PaceFrame();                     // the frame-rate cap's wait
};

} // namespace pf
