#pragma once
// The on-screen controls of touch play: a move stick at the bottom left, a look
// area over the right half of the screen, and the action buttons on top of it.
// This class keeps the layout and what the fingers do to it; the UI layer draws
// it from DrawList(). Positions are window pixels with the origin at the top
// left, as SDL reports fingers and as the GUI draws.
//
// In layout mode the fingers do not press anything: dragging a control moves it,
// dragging the handle on its ring resizes it, and two commands at the top ("Done",
// "Reset") end the mode or bring the defaults back. The player's layout is kept as
// shares of the screen, so it survives a change of resolution or orientation.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/ButtonState.h"
#include "platform/input/EntryStore.h"

namespace pf {

// What the player changed of one control in layout mode.
struct TouchLayoutPart {
    std::optional<glm::vec2> at;  // centre as shares of the screen; none: the default place
    float size = 1.0f;            // on top of the button scale
    bool operator==(const TouchLayoutPart&) const = default;
};

// One finger (SDL's touch device and finger ids) or the mouse.
struct TouchPointerId {
    long long device = 0;
    long long finger = 0;
    bool operator==(const TouchPointerId&) const = default;
};
// SDL gives -1 to the touches it makes from the mouse; ours must differ from that.
inline constexpr TouchPointerId kMousePointer{-2, 0};

struct TouchButton {
    std::string name;
    std::string label;        // what the player reads on it
    float minRadius = 0.0f;   // never smaller: a fingertip's width, room for the label
    bool window = false;      // opens or closes a window (the top corner's buttons)
    glm::vec2 anchor{0.0f};   // centre; the button scale grows the button around it
    float baseRadius = 0.0f;  // at size factor 1
    ButtonState state{};
    int fingers = 0;          // pointers holding it down
    TouchLayoutPart layout;
};

struct TouchDrawItem {
    enum class Shape { Circle, Rect };
    // Handles and commands only show in layout mode.
    enum class Kind { Control, Handle, Command };
    Shape shape = Shape::Circle;
    glm::vec2 center{0.0f};
    glm::vec2 halfSize{0.0f};  // a circle has its radius in both
    std::string label;
    bool pressed = false;
    Kind kind = Kind::Control;
};

class TouchControls {
public:
    // The look area also acts as a button of this name: down while a finger that
    // started in it is down.
    static constexpr std::string_view kLookAt = "LookAt";
    // The stored layout's entries: "touch.layout.<name>.x/.y/.size", the position as
    // a share of the screen's width and height, the size as a factor of the
    // control's own.
    static constexpr const char* kLayoutPrefix = "touch.layout.";
    // The move stick adds to these axes of the input map.
    static constexpr std::string_view kStickAxisX = "Horizontal";
    static constexpr std::string_view kStickAxisY = "Vertical";
    // The button-size setting's range: the controls stay big enough to hit at
    // its low end and clear of each other at its high end.
    static constexpr float kMinSizeFactor = 0.75f;
    static constexpr float kMaxSizeFactor = 1.5f;
    // The stick's name in layout mode and in the stored layout.
    static constexpr std::string_view kStickName = "Move";
    // The player's resize of one control, on top of the button scale.
    static constexpr float kMinPartSize = 0.5f;
    static constexpr float kMaxPartSize = 2.0f;
    static constexpr std::string_view kDone = "Done";
    static constexpr std::string_view kReset = "Reset";

    TouchControls();  // laid out for 1280 × 720 until told the screen size

    // Places the controls anew for a screen of this size in pixels.
    void Relayout(int screenW, int screenH);
    void Relayout() { Relayout(screenW_, screenH_); }
    // The player's button-size setting, 0..1 as the configuration slider and the
    // settings store hold it: 0 gives 0.75 of the base size, 1 one and a half
    // times it, evenly in between on a geometric scale. Buttons and the stick grow
    // around their anchors; the change shows at once.
    void SetButtonScale(float setting);
    float buttonScale() const { return buttonScale_; }
    float sizeFactor() const;

    // --- the player's layout ---------------------------------------------------------------
    bool layoutMode() const { return layoutMode_; }
    // Lifts every pointer first. Leaving the mode saves to the attached store.
    void SetLayoutMode(bool on);
    // Loads the layout from `store` and saves there on leaving layout mode and on a
    // reset; null detaches. The store must outlive this object or be detached.
    void AttachStore(EntryStore* store);
    // Damaged or unknown entries are logged and skipped: that control keeps its default.
    void LoadLayout(const EntryStore& store);
    void SaveLayout(EntryStore& store) const;
    // Every control back to its default place and size (saved, with a store).
    void ResetLayout();
    // "Move" for the stick, else a button name; null for an unknown name.
    const TouchLayoutPart* LayoutOf(std::string_view name) const;
    // Where the layout commands are, for tests and scripts.
    glm::vec2 CommandCenter(std::string_view name) const;
    // The resize handle of a control ("Move" for the stick); the centre for an unknown one.
    glm::vec2 HandleOf(std::string_view name) const;

    // While the game shows a window of its own (its settings, the inventory) only the
    // buttons that open and close windows are there; the stick, the look area and the
    // action buttons are neither drawn nor pressed, and what they held comes up.
    // Layout mode shows everything whatever this says.
    void SetWindowsOnly(bool on);
    bool windowsOnly() const { return windowsOnly_ && !layoutMode_; }

    // Clears this frame's edges and look drag; call before the frame's events.
    void BeginFrame();
    void PointerDown(TouchPointerId id, glm::vec2 pos);
    void PointerMove(TouchPointerId id, glm::vec2 pos);
    void PointerUp(TouchPointerId id, glm::vec2 pos);
    // Lifts every pointer where it is (touch play switched off); the releases
    // read in this frame.
    void ReleaseAll();

    // Stick deflection, length 0..1, x right and y up.
    glm::vec2 moveVector() const;
    // How far the look finger moved this frame, pixels, x right and y up.
    glm::vec2 lookDelta() const { return lookDelta_; }

    // On-screen buttons by name ("LookAt" is the look area). Unknown names read false.
    bool Held(std::string_view name) const;
    bool Pressed(std::string_view name) const;
    bool Released(std::string_view name) const;

    const std::vector<TouchButton>& buttons() const { return buttons_; }
    const TouchButton* FindButton(std::string_view name) const;
    float RadiusOf(const TouchButton& b) const { return std::max(b.baseRadius * b.layout.size * sizeFactor(), b.minRadius); }
    // The smallest on-screen button: 44 pixels across (a fingertip), and wide enough
    // for its label at kMinLabelPx in the built-in font (kLabelAdvance of the size
    // per letter).
    static constexpr float kMinButtonRadius = 22.0f;
    static constexpr float kMinLabelPx = 12.0f;
    static constexpr float kLabelAdvance = 7.0f / 13.0f;
    static constexpr float kLabelRoom = 1.8f;  // of the radius, across the circle
    static float MinRadiusFor(std::string_view label);
    glm::vec2 stickCenter() const { return stickCenter_; }
    float stickRadius() const { return stickBaseRadius_ * stick_.size * sizeFactor(); }
    glm::vec2 lookAreaMin() const { return lookMin_; }
    glm::vec2 lookAreaMax() const { return lookMax_; }
    size_t pointerCount() const { return pointers_.size(); }

    // Look area, stick ring, stick knob, then the buttons, back to front; in layout
    // mode then a handle for the stick and each button, and the commands.
    std::vector<TouchDrawItem> DrawList() const;

private:
    enum class Target { None, Stick, Look, Button, Move, Resize, Command };
    struct Pointer {
        TouchPointerId id;
        Target target = Target::None;
        size_t button = 0;  // the button; in layout mode the part (the stick after the buttons)
        glm::vec2 pos{0.0f};
        glm::vec2 grab{0.0f};  // moving: from the finger to the part's centre
    };

    Target HitTest(glm::vec2 pos, size_t* button) const;
    // Layout mode: the parts are the buttons, then the stick.
    size_t PartCount() const { return buttons_.size() + 1; }
    std::string_view PartName(size_t part) const;
    TouchLayoutPart& PartLayout(size_t part);
    const TouchLayoutPart& PartLayout(size_t part) const;
    glm::vec2 PartCenter(size_t part) const;
    float PartRadius(size_t part) const;
    float PartBaseRadius(size_t part) const;  // at the player's size 1
    std::optional<size_t> FindPart(std::string_view name) const;
    glm::vec2 PartHandle(size_t part) const;
    float HandleRadius() const;
    glm::vec2 CommandHalfSize() const;
    Target LayoutHitTest(glm::vec2 pos, size_t* part) const;
    void LayoutDown(Pointer& p);
    void LayoutMove(Pointer& p);
    void LayoutUp(const Pointer& p);
    // Centre a placed part on screen whole, given the centre wanted.
    glm::vec2 ClampOnScreen(glm::vec2 center, float radius) const;
    bool Owned(Target target) const;
    const Pointer* Owner(Target target) const;
    Pointer* FindPointer(TouchPointerId id);
    const ButtonState* StateOf(std::string_view name) const;

    std::vector<TouchButton> buttons_;
    std::vector<Pointer> pointers_;
    ButtonState look_;
    glm::vec2 lookDelta_{0.0f};
    glm::vec2 stickCenter_{0.0f};
    float stickBaseRadius_ = 0.0f;
    glm::vec2 lookMin_{0.0f};
    glm::vec2 lookMax_{0.0f};
    TouchLayoutPart stick_;
    int screenW_ = 1280;
    int screenH_ = 720;
    float buttonScale_ = 0.5f;
    bool layoutMode_ = false;
    bool windowsOnly_ = false;
    EntryStore* store_ = nullptr;
};

} // namespace pf
