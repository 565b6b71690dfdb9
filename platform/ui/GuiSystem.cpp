#include "platform/ui/GuiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cfloat>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlEvent.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlslDialect.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchControlsView.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UiScale.h"
#include "platform/ui/Widget.h"

namespace pf {

namespace {
GuiSystem* g_gui = nullptr;
constexpr float kBuiltInFontPixels = 13.0f;  // the size ImGui's style is laid out for
const glm::vec4 kFocusRing{1.0f, 0.82f, 0.25f, 1.0f};
constexpr float kFocusRingWidth = 3.0f;  // pixels per unit of the widget's size
constexpr float kFocusRingGap = 3.0f;

// SDL numbers its buttons 1 left, 2 middle, 3 right; ImGui 0 left, 1 right, 2 middle.
int ImGuiButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}
// ImGui's own "Debug" window, open through every frame for calls made outside any
// window; it shows (and takes the pointer) only if something was drawn into it.
bool Implicit(const ImGuiWindow& w) { return w.IsFallbackWindow && !w.WriteAccessed; }
} // namespace

GuiSystem::GuiSystem(Window* window, InputSystem* input, GuiOptions options)
    : window_(window),
      input_(input),
      fontPixels_(std::max(options.fontPixels, 8.0f)),
      dpiFixed_(options.displayDpi > 0.0f),
      dpi_(options.displayDpi > 0.0f ? options.displayDpi
           : window && window->isOpen() ? window->displayDpi()
                                        : Window::kDefaultDpi) {
    g_gui = this;
    setting_ = UiScale::NormalizeSetting(KeyValueStore::Default().GetNumber(UiScale::kStoreKey, 0.0f));
    uiScale_ = UiScale::Resolve(setting_, dpi_);
    InitContext();
    if (window_ && window_->isOpen()) InitBackends(*window_);
    if (input_) {
        std::weak_ptr<bool> alive = alive_;
        input_->AddEventListener([this, alive](const InputEvent& e) {
            if (alive.lock()) HandleEvent(e);
        });
    }
}

GuiSystem::~GuiSystem() {
    alive_.reset();
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    if (g_gui == this) g_gui = nullptr;
    ImGui::SetCurrentContext(context_);
    under_.reset();
    over_.reset();
    if (gl_) {
        if (GlContext::CurrentEpoch() == glEpoch_) {
            ImGui_ImplOpenGL3_Shutdown();
        } else {
            // Its context is gone and its GL objects with it; deleting them now would
            // call GL with no context.
            Log::Error("gui: the window closed before the GUI; its GL backend is left behind");
            ImGui::GetIO().BackendRendererUserData = nullptr;
        }
    }
    if (sdl_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

GuiSystem* GuiSystem::Current() { return g_gui; }

bool GuiSystem::FrameOpen() { return g_gui && g_gui->frameOpen_; }

void GuiSystem::InitContext() {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
    io.LogFilename = nullptr;
    // The input layer owns the cursor's look (the pause menu hides and shows it).
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    io.DisplaySize = ImVec2(screen_.x, screen_.y);

    // The pad drives ImGui through FeedImGuiNavigation, never through the backend.
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    ApplyFontAndStyle();

    under_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    over_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
}

void GuiSystem::ApplyFontAndStyle() {
    // Outside an ImGui frame only: the atlas and the style are rebuilt whole.
    ImGuiIO& io = ImGui::GetIO();
    const float fontPx = fontPixels_ * uiScale_;
    // The glyphs are drawn from an atlas rasterised for the back buffer's pixels (a
    // high-density screen has more of them than window pixels), so text stays sharp
    // there; ImGui's own windows size their text back to window pixels.
    const float density = std::max(pixelDensity_, 1.0f);
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.ScaleAllSizes(fontPx / kBuiltInFontPixels);
    ImGui::GetStyle() = style;

    io.Fonts->Clear();
    ImFontConfig font;
    font.SizePixels = fontPx * density;
    // The built-in font is a 13-pixel bitmap design; oversampling keeps it smooth
    // at other sizes and when labels scale it.
    font.OversampleH = 2;
    font.OversampleV = 2;
    io.Fonts->AddFontDefault(&font);
    io.FontGlobalScale = 1.0f / density;
    // Built now, so labels can measure text before the first frame.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (gl_ && GlContext::CurrentEpoch() == glEpoch_) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    fontScale_ = uiScale_;
    fontDensity_ = density;
}

void GuiSystem::UpdateScale() {
    // Canvases and hit-testing read uiScale_ directly; the font waits for BeginGui.
    uiScale_ = UiScale::Resolve(setting_, dpi_);
}

void GuiSystem::SetUiScaleSetting(float setting) {
    setting_ = UiScale::NormalizeSetting(setting);
    KeyValueStore::Default().SetFloat(UiScale::kStoreKey, setting_);
    UpdateScale();
}

void GuiSystem::InitBackends(Window& window) {
    sdl_ = ImGui_ImplSDL2_InitForOpenGL(window.handle(), SDL_GL_GetCurrentContext());
    if (sdl_) gl_ = ImGui_ImplOpenGL3_Init(GlslDialect::VersionLine());
    glEpoch_ = GlContext::CurrentEpoch();
    if (!gl_) Log::Error("gui: ImGui's SDL/OpenGL backends did not start; the GUI will not be drawn");
}

glm::vec2 GuiSystem::screenSize() const {
    if (window_ && window_->isOpen()) return glm::vec2(window_->size());
    return screen_;
}

// --- events ------------------------------------------------------------------------

struct GuiSystem::Handlers {
    static void OnMouseMotion(GuiSystem& gui, const SDL_MouseMotionEvent& e);
    static void OnWindowEvent(GuiSystem& gui, const SDL_WindowEvent& e);
    static void OnMouseButton(GuiSystem& gui, const SDL_MouseButtonEvent& e);
    static void OnFinger(GuiSystem& gui, const SDL_TouchFingerEvent& e);
};

void GuiSystem::HandleEvent(const InputEvent& event) {
    const SDL_Event e = ToSdl(event);
    switch (e.type) {
    case SDL_MOUSEMOTION: Handlers::OnMouseMotion(*this, e.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.type == SDL_MOUSEBUTTONDOWN) focus_.HideRing();
        Handlers::OnMouseButton(*this, e.button);
        break;
    case SDL_MOUSEWHEEL: {
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        wheel_ += float(e.wheel.y) * flip;
        wheelH_ += float(e.wheel.x) * flip;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (e.type == SDL_FINGERDOWN) focus_.HideRing();
        Handlers::OnFinger(*this, e.tfinger);
        break;
    case SDL_WINDOWEVENT: Handlers::OnWindowEvent(*this, e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        if (e.type == SDL_TEXTINPUT)
            if (TextField* field = edited_.get()) field->Type(e.text.text);
        if (sdl_) {
            ImGui::SetCurrentContext(context_);
            ImGui_ImplSDL2_ProcessEvent(&e);
        }
        break;
    default: break;
    }
}

void GuiSystem::Handlers::OnMouseMotion(GuiSystem& gui, const SDL_MouseMotionEvent& e) {
    // A real move (not a warp in place) puts the player back on the pointer.
    if (e.xrel != 0 || e.yrel != 0) gui.focus_.HideRing();
    gui.mouse_ = {float(e.x), float(e.y)};
    gui.mouseSeen_ = true;
    if (e.which == SDL_TOUCH_MOUSEID) return;  // the finger events speak for touches
    gui.hover_ = gui.mouse_;
    gui.hoverSeen_ = true;
    gui.queue_.push_back({PointerEvent::Kind::Move, kMousePointer, gui.mouse_});
}

void GuiSystem::Handlers::OnWindowEvent(GuiSystem& gui, const SDL_WindowEvent& e) {
    // Dragged onto another monitor: follow that one's DPI.
    if (e.event != SDL_WINDOWEVENT_DISPLAY_CHANGED || gui.dpiFixed_ || !gui.window_ || !gui.window_->isOpen()) return;
    gui.dpi_ = gui.window_->displayDpi();
    gui.UpdateScale();
}

void GuiSystem::Handlers::OnMouseButton(GuiSystem& gui, const SDL_MouseButtonEvent& e) {
    int button = ImGuiButton(e.button);
    if (button < 0) return;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    gui.mouse_ = {float(e.x), float(e.y)};
    gui.mouseSeen_ = true;
    gui.mouseHeld_[button] = down;
    if (down) gui.mouseClicked_[button] = true;
    if (e.which == SDL_TOUCH_MOUSEID || button != 0) return;
    gui.hover_ = gui.mouse_;
    gui.hoverSeen_ = true;
    gui.queue_.push_back({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, kMousePointer, gui.mouse_});
}

void GuiSystem::Handlers::OnFinger(GuiSystem& gui, const SDL_TouchFingerEvent& e) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
    glm::vec2 screen = gui.screenSize();
    glm::vec2 point(e.x * screen.x, e.y * screen.y);
    TouchPointerId id{(long long)e.touchId, (long long)e.fingerId};
    PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                       : PointerEvent::Kind::Move;
    gui.queue_.push_back({kind, id, point});
}

// --- the frame ----------------------------------------------------------------------

void GuiSystem::BeginFrame() {
    RoutePointers();
    Navigate(Input::navigation());
    if (Engine::Exists()) fade_.Advance(Engine::Get().time().unscaledDeltaTime);
}

void GuiSystem::RoutePointers() {
    std::vector<PointerEvent> events;
    events.swap(queue_);
    if (events.empty() || !Engine::Exists()) return;
    WidgetTree tree = BuildTree();
    for (const PointerEvent& e : events) {
        switch (e.kind) {
        case PointerEvent::Kind::Down:
            // A press on an ImGui window (the pause menu) is that window's.
            if (OverImGuiWindow(e.point)) continue;
            // While the on-screen controls are being laid out every press moves one
            // of them; a drag that ends over a widget must not also press it.
            if (input_ && input_->touchControls().layoutMode()) continue;
            router_.Down(e.id, e.point, tree);
            break;
        case PointerEvent::Kind::Move:
            if (!router_.IsHolding(e.id)) continue;
            router_.Move(e.id, e.point, tree);
            break;
        case PointerEvent::Kind::Up: router_.Up(e.id, e.point, tree); break;
        }
        // Handlers show, hide and move widgets: the next event sees the result.
        tree = BuildTree();
    }
}

void GuiSystem::EditText(TextField* field) {
    edited_ = field;
    if (field) {
        if (SDL_IsTextInputActive()) return;
        SDL_StartTextInput();
        startedTextInput_ = true;
    } else if (startedTextInput_) {
        SDL_StopTextInput();
        startedTextInput_ = false;
    }
}

void GuiSystem::Navigate(const UINavigation& nav) {
    if (!Engine::Exists()) return;
    if (ImGuiTakesNavigation()) {
        // One focus at a time: the widgets' goes while an ImGui window has its own.
        focus_.Reset();
        // For ImGui's next frame; several in one frame add up to one press each way.
        imguiNav_.moveX = nav.moveX != 0 ? nav.moveX : imguiNav_.moveX;
        imguiNav_.moveY = nav.moveY != 0 ? nav.moveY : imguiNav_.moveY;
        imguiNav_.submit = imguiNav_.submit || nav.submit;
        imguiNav_.cancel = imguiNav_.cancel || nav.cancel;
        return;
    }
    FocusNavigator::Covered covered = CoveredByImGui();
    if (nav.any()) focus_.Navigate(nav, BuildTree(), covered);
    // Whatever happened since (a click that opened a window, a widget destroyed or
    // hidden), the focus stays only on a widget of the front layer.
    if (focus_.focused()) focus_.Validate(BuildTree(), covered);
    else focus_.Reset();  // destroyed: the Ref reads empty, the ring goes too
}

bool GuiSystem::ImGuiTakesNavigation() const {
    // Last frame's windows, as for the pointer.
    for (ImGuiWindow* w : context_->Windows) {
        if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_ChildWindow) || Implicit(*w)) continue;
        if (w->Flags & (ImGuiWindowFlags_NoNavInputs | ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_Tooltip)) continue;
        return true;
    }
    return false;
}

FocusNavigator::Covered GuiSystem::CoveredByImGui() const {
    return [this](glm::vec2 point) { return OverImGuiWindow(point); };
}

void GuiSystem::FeedImGuiNavigation() {
    ImGuiIO& io = ImGui::GetIO();
    ImGuiContext& g = *context_;
    if (imguiNav_.any() && g.NavDisableHighlight && g.NavId != 0) {
        // As with the widgets: back from the pointer, the first input only shows
        // which item has the focus.
        g.NavDisableHighlight = false;
        g.NavDisableMouseHover = true;
        imguiNav_ = {};
    }
    for (float& v : io.NavInputs) v = 0.0f;
    io.NavInputs[ImGuiNavInput_DpadLeft] = imguiNav_.moveX < 0 ? 1.0f : 0.0f;
    io.NavInputs[ImGuiNavInput_DpadRight] = imguiNav_.moveX > 0 ? 1.0f : 0.0f;
    io.NavInputs[ImGuiNavInput_DpadUp] = imguiNav_.moveY > 0 ? 1.0f : 0.0f;
    io.NavInputs[ImGuiNavInput_DpadDown] = imguiNav_.moveY < 0 ? 1.0f : 0.0f;
    io.NavInputs[ImGuiNavInput_Activate] = imguiNav_.submit ? 1.0f : 0.0f;
    io.NavInputs[ImGuiNavInput_Cancel] = imguiNav_.cancel ? 1.0f : 0.0f;
    imguiNav_ = {};
}

void GuiSystem::BeginGui() {
    if (frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    if (window_ && window_->isOpen()) {
        const glm::vec2 screen = screenSize();
        if (screen.x > 0.0f) pixelDensity_ = float(window_->drawableSize().x) / screen.x;
    }
    if (fontScale_ != uiScale_ || fontDensity_ != std::max(pixelDensity_, 1.0f)) ApplyFontAndStyle();
    if (gl_) ImGui_ImplOpenGL3_NewFrame();
    if (sdl_) {
        // Without the flag the SDL backend leaves the pads alone (it would open the
        // first one itself and overwrite the navigation every frame).
        io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;
        ImGui_ImplSDL2_NewFrame();
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
        io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    }
    FeedImGuiNavigation();
    glm::vec2 screen = screenSize();
    io.DisplaySize = ImVec2(screen.x, screen.y);
    if (window_ && window_->isOpen() && screen.x > 0.0f && screen.y > 0.0f) {
        glm::vec2 drawable(window_->drawableSize());
        io.DisplayFramebufferScale = ImVec2(drawable.x / screen.x, drawable.y / screen.y);
    }
    // The engine's frame clock, so fixed-step headless runs are repeatable.
    float dt = Engine::Exists() ? Engine::Get().time().unscaledDeltaTime : 0.0f;
    io.DeltaTime = std::max(dt, 1e-4f);
    FeedImGuiMouse();
    ImGui::NewFrame();
    noted_.clear();
    frameOpen_ = true;
}

void GuiSystem::FeedImGuiMouse() {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = mouseSeen_ ? ImVec2(mouse_.x, mouse_.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int i = 0; i < 3; ++i) {
        // A press and release inside one frame still reads as a press this frame.
        io.MouseDown[i] = mouseHeld_[i] || mouseClicked_[i];
        mouseClicked_[i] = false;
    }
    io.MouseWheel += wheel_;
    io.MouseWheelH += wheelH_;
    wheel_ = wheelH_ = 0.0f;
}

void GuiSystem::ResetList(ImDrawList& list) const {
    // What ImGui does to its own lists at the start of a frame.
    list._ResetForNewFrame();
    list.Flags = ImGui::GetBackgroundDrawList()->Flags;
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    glm::vec2 screen = screenSize();
    list.PushClipRect(ImVec2(0.0f, 0.0f), ImVec2(screen.x, screen.y), false);
}

int GuiSystem::DrawWidgets(UIPainter& painter, const WidgetTree& tree) const {
    const Widget* hovered = nullptr;
    if (hoverSeen_ && !OverImGuiWindow(hover_)) {
        if (const WidgetEntry* hit = tree.HitTest(hover_); hit && hit->widget->interactive()) hovered = hit->widget;
    }
    for (const WidgetEntry& e : tree.entries()) {
        WidgetLayout layout{e.rect, e.pixelsPerUnit, e.widget == hovered, router_.IsPressed(e.widget)};
        e.widget->Draw(painter, layout);
    }
    return int(tree.entries().size());
}

bool GuiSystem::DrawFocusRing(UIPainter& painter, const WidgetTree& tree) const {
    if (!focus_.ringVisible()) return false;
    const WidgetEntry* e = tree.Find(focus_.focused());
    if (!e) return false;
    // Over every widget: the focus is always in the front layer anyway. The ring
    // grows with its widget (a canvas scaled to a big window, the UI scale) but never
    // thins below its size at 1.
    const float unit = std::max(e->pixelsPerUnit, 1.0f);
    const float width = kFocusRingWidth * unit;
    const glm::vec2 grow(kFocusRingGap * unit + width * 0.5f);
    painter.FrameRect({e->rect.min - grow, e->rect.max + grow}, kFocusRing, width, 6.0f * unit);
    return true;
}

void GuiSystem::EndGui() {
    if (!frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    stats_ = {};

    ResetList(*under_);
    UIPainter under(*under_, font);
    WidgetTree tree = BuildTree();
    stats_.widgets = DrawWidgets(under, tree);
    // A press this frame may have opened a window over the focus: no ring left
    // behind on the widget under it, not even for a frame.
    if (focus_.focused()) focus_.Validate(tree, CoveredByImGui());
    stats_.focusRing = DrawFocusRing(under, tree);
    if (input_ && input_->touchControlsShown()) stats_.touchControls = DrawTouchControls(under, input_->touchControls());

    ResetList(*over_);
    glm::vec4 fade = fade_.color();
    if (fade.a > 0.0f) {
        UIPainter(*over_, font).FillRect({glm::vec2(0.0f), screenSize()}, fade);
        stats_.fade = true;
    }

    ImGui::Render();
    frameOpen_ = false;
    clickables_ = std::move(noted_);
    noted_.clear();
    Present();
}

void GuiSystem::Present() {
    ImDrawData* imgui = ImGui::GetDrawData();
    if (!imgui) return;
    lists_.clear();
    auto add = [&](ImDrawList* list) {
        list->_PopUnusedDrawCmd();
        if (list->CmdBuffer.Size > 0) lists_.push_back(list);
    };
    add(under_.get());
    for (int i = 0; i < imgui->CmdListsCount; ++i) lists_.push_back(imgui->CmdLists[i]);
    add(over_.get());

    ImDrawData frame = *imgui;
    frame.CmdLists = lists_.data();
    frame.CmdListsCount = int(lists_.size());
    frame.TotalVtxCount = frame.TotalIdxCount = 0;
    for (const ImDrawList* l : lists_) {
        frame.TotalVtxCount += l->VtxBuffer.Size;
        frame.TotalIdxCount += l->IdxBuffer.Size;
    }
    if (!gl_ || GlContext::CurrentEpoch() != glEpoch_) return;
    ImGui_ImplOpenGL3_RenderDrawData(&frame);
    stats_.rendered = true;
}

void GuiSystem::SceneUnloading() {
    // The pressed widgets are about to go; a release in the next scene clicks nothing.
    router_.Reset();
    focus_.Reset();
    EditText(nullptr);
    queue_.clear();
    clickables_.clear();
}

// --- queries ------------------------------------------------------------------------

WidgetTree GuiSystem::BuildTree() const {
    if (!Engine::Exists()) return WidgetTree{};
    return WidgetTree::Build(Engine::Get(), screenSize());
}

std::optional<glm::vec2> GuiSystem::FindClickable(std::string_view name) const {
    if (auto at = BuildTree().FindClickable(name)) return at;
    for (const NamedRect& item : clickables_) {
        if (item.name == name && !item.rect.empty()) return item.rect.center();
    }
    return std::nullopt;
}

void GuiSystem::NoteClickable(std::string name, const UIRect& rect) { noted_.push_back({std::move(name), rect}); }

void GuiSystem::NoteLastItemClickable(const char* name) {
    GuiSystem* gui = Current();
    if (!gui) return;
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    gui->NoteClickable(name, UIRect{{a.x, a.y}, {b.x, b.y}});
}

bool GuiSystem::OverImGuiWindow(glm::vec2 point) const {
    // ImGui answers "is the mouse over a window" only for its own mouse position and
    // a frame late; a press needs the answer for the point it happened at.
    ImGuiContext& g = *context_;
    for (ImGuiWindow* w : g.Windows) {
        if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_NoMouseInputs) || Implicit(*w)) continue;
        if (w->OuterRectClipped.Contains(ImVec2(point.x, point.y))) return true;
    }
    return false;
}

bool GuiSystem::IsPointerOverUI() const {
    if (!hoverSeen_) return false;
    if (OverImGuiWindow(hover_)) return true;
    return BuildTree().HitTest(hover_) != nullptr;
}

} // namespace pf
