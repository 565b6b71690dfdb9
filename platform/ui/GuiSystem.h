#pragma once
// The GUI layer of the frame: owns the ImGui context and its SDL and OpenGL 3
// backends, routes the pointer to the retained widgets, and draws, on top of the
// 3D frame and in this order, the widgets of every canvas, the touch controls (in
// touch play), whatever the components drew in the OnGUI pass (ImGui windows such
// as the pause menu), and the fade overlay over all of it.
//
// Add it to the engine after the input and render systems: the input layer's
// listener hands it every input event; it routes the pointer in BeginFrame (before
// the components' Update), opens the ImGui frame in BeginGui and draws in EndGui,
// before the render system presents. Without a window (unit tests) it runs all of
// that except the GL drawing. Destroy it before the window: its GL objects live in
// the window's context.
//
// Menus also work without a pointer: each frame's UINavigation (Input::navigation())
// moves a focus among the front widgets and presses them (see FocusNavigator); the
// focused widget wears a ring until the pointer is used. While an ImGui window is
// open (the pause menu) the navigation drives ImGui's own instead (there cancel only
// drops ImGui's highlight, as ImGui does; the widgets ignore it).
//
// The UI scale (see UiScale) sizes ImGui's font and style and the canvases laid out
// in pixels; it follows the display's DPI unless the player's "ui.scale" setting,
// read from the settings store at start, says otherwise.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/input/InputEvent.h"
#include "platform/input/TouchControls.h"
#include "platform/input/UINavigation.h"
#include "platform/ui/FadeOverlay.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/WidgetTree.h"

struct ImGuiContext;
struct ImDrawList;

namespace pf {

class InputSystem;
class TextField;
class UIPainter;
class Window;

struct GuiOptions {
    float fontPixels = 20.0f;  // ImGui's built-in font, rasterised at this size (times the UI scale)
    float displayDpi = 0.0f;   // 0: ask the window (96 without one); tests set a display
};

// What the last EndGui drew, for tests and the frame report.
struct GuiFrameStats {
    int widgets = 0;
    int touchControls = 0;
    bool focusRing = false;
    bool fade = false;
    bool rendered = false;  // went to GL
};

class GuiSystem : public EngineSystem {
public:
    explicit GuiSystem(Window* window = nullptr, InputSystem* input = nullptr, GuiOptions options = {});
    ~GuiSystem() override;
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    static GuiSystem* Current();
    // True between BeginGui and EndGui, when ImGui calls are allowed (the OnGUI pass).
    static bool FrameOpen();

    // The window's size while there is one; else this (1280 × 720 until set).
    void SetScreenSize(glm::vec2 size) { screen_ = size; }
    glm::vec2 screenSize() const;

    // Every input event (the input layer's listener calls this).
    void HandleEvent(const InputEvent& event);

    void BeginFrame() override;
    void BeginGui() override;
    void EndGui() override;
    void SceneUnloading() override;

    FadeOverlay& fade() { return fade_; }
    const FadeOverlay& fade() const { return fade_; }

    // The widgets on screen now.
    WidgetTree BuildTree() const;
    // Where a script taps to click the widget on the object of that name (window
    // pixels, top-left origin): the centre of the front-most visible one; failing
    // that, an immediate-mode item noted under that name in the last GUI pass.
    std::optional<glm::vec2> FindClickable(std::string_view name) const;
    // For immediate-mode GUIs (the pause menu): makes an item clickable by name.
    void NoteClickable(std::string name, const UIRect& rect);
    // The same for the item ImGui just drew, on the current GUI system (if any).
    static void NoteLastItemClickable(const char* name);
    // The mouse is over a widget that stops the pointer, or over an ImGui window;
    // game code asks this so a click on the GUI does not also act in the world.
    bool IsPointerOverUI() const;

    // --- menus without a pointer ------------------------------------------------------
    // One frame's focus moves and presses; BeginFrame hands it Input::navigation().
    void Navigate(const UINavigation& nav);
    Widget* focusedWidget() const { return focus_.focused(); }
    bool focusRingVisible() const { return focus_.ringVisible(); }

    // --- text entry -------------------------------------------------------------------
    // Typing goes into this field from now on (null: into none). While a field takes
    // it the platform's text input runs, which on a touch device or in a browser shows
    // the on-screen keyboard; it ends with the editing unless it ran already before.
    void EditText(TextField* field);
    TextField* editedText() const { return edited_.get(); }

    // --- UI scale ---------------------------------------------------------------------
    // Window pixels per unit of a pixel canvas, and the factor on ImGui's font and style.
    float uiScale() const { return uiScale_; }
    float displayDpi() const { return dpi_; }
    // The player's choice as stored: 0 follows the display, else 0.75..2.
    float uiScaleSetting() const { return setting_; }
    // Saves the choice in the settings store at once and applies it: canvases and
    // hit-testing at once, ImGui's font from the next GUI frame. 0 (or anything not
    // positive) follows the display again; others are clamped to 0.75..2.
    void SetUiScaleSetting(float setting);

    bool rendersToGl() const { return gl_; }
    const GuiFrameStats& lastFrame() const { return stats_; }
    const PointerRouter& pointers() const { return router_; }

private:
    struct PointerEvent {
        enum class Kind { Down, Move, Up };
        Kind kind;
        TouchPointerId id;
        glm::vec2 point;
    };
    struct NamedRect {
        std::string name;
        UIRect rect;
    };

    void InitContext();
    void ApplyFontAndStyle();
    void UpdateScale();
    void FeedImGuiNavigation();
    bool ImGuiTakesNavigation() const;
    FocusNavigator::Covered CoveredByImGui() const;
    void InitBackends(Window& window);
    // The handlers of each kind of event, which read the window layer's record.
    struct Handlers;
    friend struct Handlers;
    void RoutePointers();
    void FeedImGuiMouse();
    void ResetList(ImDrawList& list) const;
    int DrawWidgets(UIPainter& painter, const WidgetTree& tree) const;
    bool DrawFocusRing(UIPainter& painter, const WidgetTree& tree) const;
    void Present();
    bool OverImGuiWindow(glm::vec2 point) const;

    Window* window_;
    InputSystem* input_;
    ImGuiContext* context_ = nullptr;
    bool sdl_ = false;
    bool gl_ = false;
    unsigned glEpoch_ = 0;
    bool frameOpen_ = false;
    glm::vec2 screen_{1280.0f, 720.0f};

    float fontPixels_;
    bool dpiFixed_;       // the options named a display; window events leave it alone
    float dpi_;
    float setting_ = 0.0f;
    float uiScale_ = 1.0f;
    float fontScale_ = 0.0f;  // the UI scale ImGui's font and style were built for
    float pixelDensity_ = 1.0f;  // back-buffer pixels per window pixel
    float fontDensity_ = 1.0f;   // the density ImGui's font atlas was built for

    FocusNavigator focus_;
    UINavigation imguiNav_;
    Ref<TextField> edited_;
    bool startedTextInput_ = false;  // the platform's text input was off before the field took it  // for ImGui's next frame

    std::vector<PointerEvent> queue_;
    PointerRouter router_;
    FadeOverlay fade_;

    // ImGui's mouse comes from the events, also with the SDL backend: events that
    // scripts push never reach SDL's own mouse state, and headless runs have none.
    glm::vec2 mouse_{0.0f};
    bool mouseSeen_ = false;
    bool mouseHeld_[3] = {};
    bool mouseClicked_[3] = {};  // went down since the last ImGui frame
    float wheel_ = 0.0f;
    float wheelH_ = 0.0f;
    glm::vec2 hover_{0.0f};  // the real mouse (not touch), for hover tints
    bool hoverSeen_ = false;

    std::unique_ptr<ImDrawList> under_;  // widgets and touch controls, under ImGui's windows
    std::unique_ptr<ImDrawList> over_;   // the fade, over everything
    std::vector<ImDrawList*> lists_;
    std::vector<NamedRect> noted_;       // this GUI pass
    std::vector<NamedRect> clickables_;  // the last complete one
    GuiFrameStats stats_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the input listener checks it
};

} // namespace pf
