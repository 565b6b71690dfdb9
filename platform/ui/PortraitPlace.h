#pragma once
// Where a widget goes when its canvas stands upright (UIRoot::portraitWidth, a phone
// held upright): another position and size, or `cover`, which grows it, keeping its
// shape, until it covers the whole canvas (a backdrop, a picture, a "click anywhere"
// area), or `spread` (below). Its landscape place is the one it has when the screen
// turns upright; it goes back there when the screen turns again. Applied when it
// wakes and whenever the screen's size changes; in between the game may move the
// widget as it likes.
#include <optional>

#include <glm/vec2.hpp>

#include "platform/engine/ComponentT.h"

namespace pf {

// A window laid out for a landscape screen, on the upright column: every widget's
// landscape position (or its upright `position`, when it has one) times `by` (narrower, and the rows pulled apart so that each
// control has a fingertip's room), except that the rows come apart only so far that
// `fitHeight` landscape units (the window's own height) fill at most the canvas's
// height. The widget's size follows by `size`, and is then at least `minSide` units
// each way (a control: a fingertip; less as much as a short screen squeezes the rows), and a way out of the window (`closes`) never
// less than a fingertip's kClosePixels on screen, however small the phone.
struct PortraitSpread {
    enum class Size {
        Stretch,  // times `by` (a panel, a box of text)
        Width,    // only its width (a button: its text stays the height it was)
        Keep,     // as it was (a picture)
    };
    glm::vec2 by{1.0f};
    float fitHeight = 0.0f;  // 0: the rows come apart by the whole of `by.y`
    Size size = Size::Stretch;
    float minSide = 0.0f;
    bool closes = false;
    glm::vec2 nudge{0.0f};  // landscape units added to the position before `by`
    // Rows `rowPitch` units apart come apart to at least `rowPixels` on screen,
    // about the line y = `centreY` (a column of buttons on a short screen), and the
    // controls are at least `minPixels` each way on screen.
    float rowPitch = 0.0f;
    float rowPixels = 0.0f;
    float centreY = 0.0f;
    float minPixels = 0.0f;
};

class PortraitPlace : public ComponentT<PortraitPlace> {
public:
    // Of the canvas's height, what a spread window may fill (a margin at either end).
    static constexpr float kSpreadFill = 0.96f;
    static constexpr float kClosePixels = 44.0f;

    std::optional<glm::vec2> position;  // canvas units, centre origin, y up
    std::optional<glm::vec2> size;
    std::optional<float> scale;  // of the widget and what it holds (a panel too wide)
    bool cover = false;
    std::optional<PortraitSpread> spread;
    // Where it goes on a phone held sideways (UIRoot::Sideways), if anywhere else:
    // from its landscape place (`position` and `size` are the upright ones).
    std::optional<PortraitSpread> sideways;

    // Places the widget for a screen of that size in pixels.
    void Place(glm::vec2 screen);
    // Puts the widget back where it was on the landscape screen, to be placed again
    // on the next change or Place (a panel's layout is changing under it).
    void Unplace();

    void Awake() override;
    void Update() override;

private:
    void PlaceUpright(glm::vec2 canvas);
    // From `at` and `wanted` (canvas units) on a canvas of that size at that scale.
    void PlaceSpread(const PortraitSpread& s, glm::vec2 at, glm::vec2 wanted, glm::vec2 canvas, float scale);

    bool upright_ = false;  // placed for an upright or sideways screen, the landscape place kept
    glm::vec2 placedFor_{-1.0f};
    glm::vec2 landscapePosition_{0.0f};
    glm::vec2 landscapeSize_{0.0f};
    glm::vec2 landscapeScale_{1.0f};
    glm::vec2 landscapeMinPixels_{0.0f};
};

} // namespace pf
