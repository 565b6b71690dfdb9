#pragma once
// The game window and its OpenGL 3.3 core context. Headless runs (CI, servers,
// tests) use SDL's "offscreen" video driver, which gets a real GL context from
// Mesa through EGL without any display, so everything renders as usual and can
// be read back. The event pump belongs to the input layer: it feeds resize
// events in through OnResized. One window at a time: GPU objects are tied to the
// one live context (see GlContext).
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
    // Diagonal dots per inch of the display the window is on, as SDL reports it.
    // Headless, closed, or when SDL cannot tell: kDefaultDpi, the size UI is drawn for.
    static constexpr float kDefaultDpi = 96.0f;
    float displayDpi() const;
    // For example "4.5 (Core Profile) Mesa 22.3.6"; empty while closed.
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }
    SDL_Window* handle() const { return window_; }

    void SwapBuffers();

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
    std::string glVersion_;
    std::string glRenderer_;
    std::function<void(int, int)> onResized_;
};

} // namespace pf
