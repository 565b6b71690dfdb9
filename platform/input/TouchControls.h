#pragma once
// The on-screen controls of touch play: a move stick at the bottom left, a look
// area over the right half of the screen, and the action buttons on top of it.
// This class keeps the layout and what the fingers do to it; the UI layer draws
// it from DrawList(). Positions are window pixels with the origin at the top
// left, as SDL reports fingers and as the GUI draws.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/ButtonState.h"

namespace pf {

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
    glm::vec2 anchor{0.0f};   // centre; the button scale grows the button around it
    float baseRadius = 0.0f;  // at size factor 1
    ButtonState state{};
    int fingers = 0;          // pointers holding it down
};

struct TouchDrawItem {
    enum class Shape { Circle, Rect };
    Shape shape = Shape::Circle;
    glm::vec2 center{0.0f};
    glm::vec2 halfSize{0.0f};  // a circle has its radius in both
    std::string label;
    bool pressed = false;
};

class TouchControls {
public:
    // The look area also acts as a button of this name: down while a finger that
    // started in it is down.
    static constexpr std::string_view kLookAt = "LookAt";
    // The move stick adds to these axes of the input map.
    static constexpr std::string_view kStickAxisX = "Horizontal";
    static constexpr std::string_view kStickAxisY = "Vertical";
    static constexpr float kMinSizeFactor = 0.5f;
    static constexpr float kMaxSizeFactor = 2.0f;

    TouchControls();  // laid out for 1280 × 720 until told the screen size

    // Places the controls anew for a screen of this size in pixels.
    void Relayout(int screenW, int screenH);
    void Relayout() { Relayout(screenW_, screenH_); }
    // The player's button-size setting, 0..1 as the configuration slider and the
    // settings store hold it: 0 gives half the base size, 0.5 the base size, 1
    // twice the base size. Buttons and the stick grow around their anchors; the
    // change shows at once.
    void SetButtonScale(float setting);
    float buttonScale() const { return buttonScale_; }
    float sizeFactor() const;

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
    bool Has(std::string_view name) const;
    bool Held(std::string_view name) const;
    bool Pressed(std::string_view name) const;
    bool Released(std::string_view name) const;

    const std::vector<TouchButton>& buttons() const { return buttons_; }
    const TouchButton* FindButton(std::string_view name) const;
    float RadiusOf(const TouchButton& b) const { return b.baseRadius * sizeFactor(); }
    glm::vec2 stickCenter() const { return stickCenter_; }
    float stickRadius() const { return stickBaseRadius_ * sizeFactor(); }
    glm::vec2 lookAreaMin() const { return lookMin_; }
    glm::vec2 lookAreaMax() const { return lookMax_; }
    size_t pointerCount() const { return pointers_.size(); }

    // Look area, stick ring, stick knob, then the buttons, back to front.
    std::vector<TouchDrawItem> DrawList() const;

private:
    enum class Target { None, Stick, Look, Button };
    struct Pointer {
        TouchPointerId id;
        Target target = Target::None;
        size_t button = 0;
        glm::vec2 pos{0.0f};
    };

    Target HitTest(glm::vec2 pos, size_t* button) const;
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
    int screenW_ = 1280;
    int screenH_ = 720;
    float buttonScale_ = 0.5f;
};

} // namespace pf
