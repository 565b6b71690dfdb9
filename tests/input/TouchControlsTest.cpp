/*
 * Checks the on-screen touch controls on two levels: a TouchControls object driven directly with
 * pointer calls, and a whole InputSystem fed with finger, mouse, key and pad events. A pointer
 * belongs to the control it lands on until it lifts, and each new frame clears the press and
 * release edges and the look motion. Further tests cover which input switches the controls on and
 * off, and the layout mode, where drags move or resize controls and the result goes to an entry
 * store. Control positions are asked from the layout, so the tests follow it when it changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/input/TouchControls.h"
#include "tests/input/InputEvents.h"

using namespace pf;
using namespace pf::test;

namespace {

// The screen both fixtures are laid out for. Finger events are fractions of this size, so events
// and system have to use the same one.
constexpr int kW = 1280;
constexpr int kH = 720;
// Names as the input map knows them; the drawn label can differ, as "Inventry" is shown as
// "Inventory". The look area and the stick are tested separately.
const char* const kButtonNames[] = {"Attack", "Jump", "Run", "Crouch", "Pause", "Inventry"};

// A finger is known by device and number together. Device 7 is also the default of the Finger
// event helper, so both levels use the same kind of id.
TouchPointerId F(long long finger) { return {7, finger}; }

// A point of the look area clear of every button.
glm::vec2 LookPoint(const TouchControls& tc) {
    glm::vec2 p(tc.lookAreaMin().x + 20.0f, tc.lookAreaMax().y / 2.0f);
    // Fails right here if a new layout puts a button over the point, where otherwise later tests
    // would press that button by mistake.
    for (const TouchButton& b : tc.buttons()) EXPECT_GT(glm::distance(p, b.anchor), tc.RadiusOf(b));
    return p;
}

// Finger positions go through SDL's 0..1 coordinates and back, so allow rounding.
void ExpectNear(glm::vec2 got, glm::vec2 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// Dereferences the lookup, so the name has to be a button. The stick is asked for through CenterOf
// instead.
glm::vec2 AnchorOf(const TouchControls& tc, const char* name) { return tc.FindButton(name)->anchor; }

// Works on the controls alone, with pointer calls in screen pixels and no event handling in
// between.
class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // The layout is worked out for a given screen size, so this has to come before a test
        // reads an anchor or a radius.
        tc.Relayout(kW, kH);
    }
    TouchControls tc;
};

// The whole input system in touch play, fed with SDL's finger and mouse events.
class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        input.SetScreenSize(kW, kH);
    }
    void FingerDown(long long f, glm::vec2 p) { input.HandleEvent(Finger(pf::FingerPhase::Down, f, p.x, p.y, kW, kH)); }
    void FingerMove(long long f, glm::vec2 p) { input.HandleEvent(Finger(pf::FingerPhase::Move, f, p.x, p.y, kW, kH)); }
    void FingerUp(long long f, glm::vec2 p) { input.HandleEvent(Finger(pf::FingerPhase::Up, f, p.x, p.y, kW, kH)); }
    // Mouse events carry whole pixels, so the fractional part of an anchor is cut off here.
    void Mouse(bool down, glm::vec2 p, bool fromTouch = false) {
        input.HandleEvent(MouseButton(pf::kPointerLeft, down, int(p.x), int(p.y), fromTouch));
    }
    const TouchControls& tc() const { return input.touchControls(); }
    InputSystem input;
};

} // namespace

// The screen's y grows downwards and the stick's upwards, so the sign of y changes between offset
// and expected vector.
TEST_F(TouchControlsTest, StickGivesAVectorOfAtMostUnitLengthWithYUp) {
    struct Case {
        glm::vec2 offset;  // screen offset from the stick centre, in stick radii, y down
        glm::vec2 expected;
    };
    // Offsets up to one radius pass through unchanged, and longer ones are shortened to length 1
    // in the same direction: (3, 4) has length 5 and gives (0.6, -0.8).
    const Case cases[] = {
        {{0, 0}, {0, 0}},       {{1, 0}, {1, 0}},         {{0, -0.5f}, {0, 0.5f}},
        {{0.3f, 0.4f}, {0.3f, -0.4f}}, {{3, 4}, {0.6f, -0.8f}}, {{-0.7f, -0.7f}, {-0.7f, 0.7f}},
    };
    const glm::vec2 c = tc.stickCenter();
    const float r = tc.stickRadius();
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.offset.x << "," << k.offset.y);
        // Landing in the centre takes hold of the stick without deflecting it, and the move then
        // sets the vector.
        tc.PointerDown(F(1), c);
        tc.PointerMove(F(1), c + k.offset * r);
        ExpectNear(tc.moveVector(), k.expected, 1e-5f);
        tc.PointerUp(F(1), c + k.offset * r);
        // Exactly zero, not merely small: lifting the finger recentres the stick, and the next
        // case starts from rest.
        EXPECT_EQ(tc.moveVector(), glm::vec2(0.0f));
    }
    // A finger landing outside the stick does not grab it when dragged over it.
    tc.PointerDown(F(2), c + glm::vec2(0, -2.0f * r));
    tc.PointerMove(F(2), c + glm::vec2(0.5f * r, 0));
    EXPECT_EQ(tc.moveVector(), glm::vec2(0.0f));
}

// Look motion is what the finger covered within the frame, and a new frame starts again from zero.
TEST_F(TouchControlsTest, LookAreaIsTheRightHalfAndItsDragIsReportedPerFrame) {
    EXPECT_EQ(tc.lookAreaMin(), glm::vec2(kW / 2, 0));
    EXPECT_EQ(tc.lookAreaMax(), glm::vec2(kW, kH));
    glm::vec2 p = LookPoint(tc);
    tc.BeginFrame();
    tc.PointerDown(F(1), p);
    tc.PointerMove(F(1), p + glm::vec2(30, 10));
    tc.PointerMove(F(1), p + glm::vec2(50, -30));
    // The two moves add up to the last position less the first, (50, -30), and y is flipped.
    EXPECT_EQ(tc.lookDelta(), glm::vec2(50, 30));  // right 50, up 30
    tc.BeginFrame();
    EXPECT_EQ(tc.lookDelta(), glm::vec2(0, 0));
    tc.PointerUp(F(1), p + glm::vec2(40, -30));
    // The lift counts as a last move: from 50 to 40 to the right of the start makes -10, with y
    // unchanged.
    EXPECT_EQ(tc.lookDelta(), glm::vec2(-10, 0));
    // A drag that starts on the left half is no look, wherever it goes.
    tc.BeginFrame();
    // Lands at x 600, 40 pixels left of the look area. Where the finger comes down decides what it
    // controls.
    tc.PointerDown(F(2), glm::vec2(kW / 2 - 40, 100));
    tc.PointerMove(F(2), p);
    EXPECT_EQ(tc.lookDelta(), glm::vec2(0, 0));
    EXPECT_FALSE(tc.Held("LookAt"));
}

// "LookAt" behaves like a button whose surface is the free part of the look area, with the same
// press, hold and release edges.
TEST_F(TouchControlsTest, LookAtIsPressedWhileTheLookFingerIsDown) {
    glm::vec2 p = LookPoint(tc);
    tc.BeginFrame();
    tc.PointerDown(F(1), p);
    EXPECT_TRUE(tc.Pressed("LookAt"));
    EXPECT_TRUE(tc.Held("LookAt"));
    tc.BeginFrame();
    tc.PointerMove(F(1), p + glm::vec2(5, 5));
    EXPECT_FALSE(tc.Pressed("LookAt"));
    EXPECT_TRUE(tc.Held("LookAt"));
    // A second finger in the look area neither presses nor lifts LookAt.
    tc.PointerDown(F(2), p + glm::vec2(0, 60));
    tc.PointerUp(F(2), p + glm::vec2(0, 60));
    EXPECT_TRUE(tc.Held("LookAt"));
    EXPECT_FALSE(tc.Released("LookAt"));
    tc.BeginFrame();
    tc.PointerUp(F(1), p);
    EXPECT_TRUE(tc.Released("LookAt"));
    EXPECT_FALSE(tc.Held("LookAt"));
    tc.BeginFrame();
    tc.PointerDown(F(3), p);
    tc.PointerUp(F(3), p);  // a quick tap inside one frame
    EXPECT_TRUE(tc.Pressed("LookAt"));
    EXPECT_TRUE(tc.Released("LookAt"));
}

// A button counts the fingers on it: it is pressed with the first, stays held through changes, and
// is released with the last.
TEST_F(TouchControlsTest, ButtonsPressUnderAFingerAndReleaseWhenTheLastFingerLifts) {
    for (const char* name : kButtonNames) {
        SCOPED_TRACE(name);
        tc.BeginFrame();
        glm::vec2 a = AnchorOf(tc, name);
        tc.PointerDown(F(1), a);
        // Exactly the touched button may be held, which also shows that no neighbour's hit area
        // reaches this anchor.
        for (const char* other : kButtonNames) EXPECT_EQ(tc.Held(other), std::string(other) == name) << other;
        EXPECT_TRUE(tc.Pressed(name));
        EXPECT_FALSE(tc.Held("LookAt"));  // the button lies over the look area and wins
        tc.BeginFrame();
        // The button is already down, so a second finger on it is no new press.
        tc.PointerDown(F(2), a + glm::vec2(2, 2));
        EXPECT_FALSE(tc.Pressed(name));
        tc.PointerMove(F(1), glm::vec2(10, 10));  // sliding off keeps it held
        tc.PointerUp(F(1), glm::vec2(10, 10));
        EXPECT_TRUE(tc.Held(name));
        EXPECT_FALSE(tc.Released(name));
        // The first finger has gone and this was the last one on the button, so the release edge
        // falls in this frame.
        tc.PointerUp(F(2), a);
        EXPECT_TRUE(tc.Released(name));
        EXPECT_EQ(tc.pointerCount(), 0u);
    }
}

// Three fingers work the stick, the look area and a button at once, and none of them may disturb
// the others.
TEST_F(TouchControlsTest, FingersAreTrackedEachByItsOwnId) {
    glm::vec2 look = LookPoint(tc);
    tc.BeginFrame();
    tc.PointerDown(F(1), tc.stickCenter());
    tc.PointerDown(F(2), look);
    tc.PointerDown(F(3), AnchorOf(tc, "Jump"));
    tc.PointerMove(F(1), tc.stickCenter() + glm::vec2(tc.stickRadius(), 0));
    tc.PointerMove(F(2), look + glm::vec2(-20, 0));
    ExpectNear(tc.moveVector(), glm::vec2(1, 0), 1e-5f);
    EXPECT_EQ(tc.lookDelta(), glm::vec2(-20, 0));
    EXPECT_TRUE(tc.Held("Jump"));
    // Lifting this finger frees the stick only; the other two controls stay held.
    tc.PointerUp(F(1), tc.stickCenter());
    EXPECT_EQ(tc.moveVector(), glm::vec2(0, 0));
    EXPECT_TRUE(tc.Held("LookAt"));
    EXPECT_TRUE(tc.Held("Jump"));
    tc.PointerUp(F(9), look);  // never landed: ignored
    EXPECT_EQ(tc.pointerCount(), 2u);
    // Lifting everything at once still gives release edges, so the game is told that the controls
    // were let go.
    tc.ReleaseAll();
    EXPECT_TRUE(tc.Released("Jump"));
    EXPECT_TRUE(tc.Released("LookAt"));
    EXPECT_EQ(tc.pointerCount(), 0u);
}

// Finds out the hit radius by landing just inside and just outside the edge expected for each
// setting.
TEST_F(TouchControlsTest, ButtonScaleGrowsHitAreasAroundFixedAnchors) {
    tc.SetButtonScale(0.5f);
    const TouchButton& attack = *tc.FindButton("Attack");
    const glm::vec2 anchor = attack.anchor;
    // The radius at the middle setting, in which the distances of the cases are measured.
    const float base = tc.RadiusOf(attack);
    const glm::vec2 dir = glm::normalize(glm::vec2(1, 1));  // down right, away from the other buttons
    struct Case {
        float setting;
        float radii;  // distance from the anchor in base radii
        bool hits;
    };
    // The setting's ends give the smallest and the largest size factor; the middle
    // of the slider is their geometric mean.
    const float middle = std::sqrt(TouchControls::kMinSizeFactor * TouchControls::kMaxSizeFactor);
    // How much larger or smaller the ends are than the middle. The two are reciprocals: if the
    // largest were 1.5 times the base, the smallest would be 1 / 1.5 of it.
    const float low = TouchControls::kMinSizeFactor / middle, high = TouchControls::kMaxSizeFactor / middle;
    // For each setting one point 5 percent inside the edge hits and one 5 percent outside misses.
    const Case cases[] = {
        {0.5f, 0.95f, true},         {0.5f, 1.05f, false},        {1.0f, high * 0.95f, true},
        {1.0f, high * 1.05f, false}, {0.0f, low * 0.95f, true},   {0.0f, low * 1.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.setting << " at " << c.radii);
        tc.SetButtonScale(c.setting);
        tc.Relayout(kW, kH);
        // The anchor has to stay put while the size changes, or the distances below would be
        // measured from the wrong point.
        EXPECT_EQ(tc.FindButton("Attack")->anchor, anchor);
        tc.BeginFrame();
        tc.PointerDown(F(1), anchor + dir * (c.radii * base));
        EXPECT_EQ(tc.Held("Attack"), c.hits);
        // Lifted also after a miss, since the finger may hold something else there, so that its id
        // is free for the next case.
        tc.PointerUp(F(1), anchor);
    }
    // Settings beyond either end are limited to the range from 0 to 1.
    tc.SetButtonScale(7.0f);
    EXPECT_EQ(tc.buttonScale(), 1.0f);
    tc.SetButtonScale(-1.0f);
    EXPECT_EQ(tc.buttonScale(), 0.0f);
}

// Checks the default layout on wide, upright and small screens, where anchors and radii have to
// shrink or shift together.
TEST_F(TouchControlsTest, LayoutKeepsControlsOnScreenApartAndOnTheirSide) {
    const glm::ivec2 sizes[] = {{1280, 720}, {720, 1280}, {2048, 1536}, {800, 480}};
    for (glm::ivec2 s : sizes) {
        SCOPED_TRACE(::testing::Message() << s.x << "x" << s.y);
        tc.Relayout(s.x, s.y);
        const auto& buttons = tc.buttons();
        for (size_t i = 0; i < buttons.size(); ++i) {
            const TouchButton& b = buttons[i];
            float r = tc.RadiusOf(b);
            EXPECT_GE(b.anchor.x - r, s.x / 2.0f) << b.name;  // over the look area, clear of the stick
            EXPECT_LE(b.anchor.x + r, float(s.x)) << b.name;
            EXPECT_GE(b.anchor.y - r, 0.0f) << b.name;
            EXPECT_LE(b.anchor.y + r, float(s.y)) << b.name;
            // Starts after i so that each pair is compared once. Two circles are apart when their
            // centres are further from each other than both radii together.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_GT(glm::distance(b.anchor, buttons[j].anchor), r + tc.RadiusOf(buttons[j]))
                    << b.name << " overlaps " << buttons[j].name;
            }
        }
        glm::vec2 c = tc.stickCenter();
        EXPECT_GE(c.x - tc.stickRadius(), 0.0f);
        EXPECT_LE(c.x + tc.stickRadius(), s.x / 2.0f);
        EXPECT_LE(c.y + tc.stickRadius(), float(s.y));
        EXPECT_GT(c.y, s.y / 2.0f);  // bottom half
    }
}

// The list carries all a painter needs: shape, place, label and pressed state, with the controls
// in a fixed order.
TEST_F(TouchControlsTest, DrawListShowsEveryControlWithItsPressedState) {
    tc.PointerDown(F(1), AnchorOf(tc, "Jump"));
    tc.PointerDown(F(2), tc.stickCenter());
    tc.PointerMove(F(2), tc.stickCenter() + glm::vec2(0, -tc.stickRadius()));
    std::vector<TouchDrawItem> items = tc.DrawList();
    int found = 0;
    for (const TouchDrawItem& item : items) {
        for (const char* name : kButtonNames) {
            // Buttons are recognised by label, and items that carry another label are passed over.
            if (item.label != tc.FindButton(name)->label) continue;
            ++found;
            EXPECT_EQ(item.shape, TouchDrawItem::Shape::Circle);
            EXPECT_EQ(item.pressed, item.label == "Jump") << name;
            EXPECT_EQ(item.center, AnchorOf(tc, name));
        }
    }
    // Counts the matches, because a button missing from the list would otherwise simply skip the
    // checks in the loop.
    EXPECT_EQ(found, int(std::size(kButtonNames)));
    ASSERT_GE(items.size(), 3u);
    // The first three items have fixed places: the look area, the ring of the stick and its knob.
    EXPECT_EQ(items[0].shape, TouchDrawItem::Shape::Rect);
    EXPECT_EQ(items[0].label, "LookAt");
    // The fingers are on "Jump" and on the stick, so the look area is at rest.
    EXPECT_FALSE(items[0].pressed);
    EXPECT_TRUE(items[1].pressed);  // the stick ring
    // The knob follows the finger: one radius up, on screen.
    EXPECT_NEAR(glm::distance(items[2].center, tc.stickCenter() + glm::vec2(0, -tc.stickRadius())), 0.0f, 1e-3f);
    for (const TouchDrawItem& item : items) EXPECT_EQ(item.kind, TouchDrawItem::Kind::Control) << item.label;

    // Layout mode adds a handle a control and the two commands, after the controls.
    tc.SetLayoutMode(true);
    items = tc.DrawList();
    std::vector<glm::vec2> handles;
    std::vector<std::string> commands;
    for (const TouchDrawItem& item : items) {
        if (item.kind == TouchDrawItem::Kind::Handle) handles.push_back(item.center);
        if (item.kind == TouchDrawItem::Kind::Command) commands.push_back(item.label);
        if (item.kind == TouchDrawItem::Kind::Control) {
            EXPECT_FALSE(item.pressed) << item.label;  // all lifted
        }
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"Done", "Reset"}));
    // One handle for each button and one more for the stick, which comes last.
    ASSERT_EQ(handles.size(), std::size(kButtonNames) + 1);
    EXPECT_EQ(handles.back(), tc.HandleOf("Move"));
    EXPECT_EQ(handles.front(), tc.HandleOf("Attack"));
}

// --- through the input system -----------------------------------------------------------------

TEST_F(TouchInputTest, FingersFeedTheMoveAndLookAxesAndTheMappedButtons) {
    // The controls stay hidden until a finger or a setting asks for them.
    EXPECT_FALSE(input.touchControlsActive());
    input.NewFrame();
    const glm::vec2 c = tc().stickCenter();
    const float r = tc().stickRadius();
    FingerDown(1, c);
    EXPECT_TRUE(input.touchControlsActive());  // a finger means a touch screen
    EXPECT_NE(Input::touchControls(), nullptr);
    FingerMove(1, c + glm::vec2(0.5f * r, -0.25f * r));
    // Half a radius to the right gives 0.5, and a quarter radius up the screen gives 0.25 with y
    // pointing up.
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(input.GetAxisRaw("Vertical"), 0.25f, 1e-4f);
    input.HandleEvent(KeyEvent(pf::Key::D, true));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);  // key and stick together stay within 1

    const glm::vec2 look = LookPoint(tc());
    FingerDown(2, look);
    FingerMove(2, look + glm::vec2(40, 20));
    // Look motion has the scale of the mouse, a tenth per pixel: 40 to the right gives 4, 20 down
    // gives -2.
    EXPECT_NEAR(input.GetAxisRaw("Mouse X"), 4.0f, 1e-3f);
    EXPECT_NEAR(input.GetAxisRaw("Mouse Y"), -2.0f, 1e-3f);
    // The finger still rests on the look area, but without motion in the new frame the axis is
    // back at zero.
    input.NewFrame();
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);

    // Fingers 1 and 2 stay down all the while, so each button has to work while the stick and the
    // look area are in use.
    for (const char* name : kButtonNames) {
        SCOPED_TRACE(name);
        input.NewFrame();
        FingerDown(3, AnchorOf(tc(), name));
        EXPECT_TRUE(input.GetButtonDown(name));
        EXPECT_TRUE(input.GetButton(name));
        EXPECT_TRUE(input.GetTouchButtonDown(name));
        input.NewFrame();
        FingerUp(3, AnchorOf(tc(), name));
        EXPECT_TRUE(input.GetButtonUp(name));
        EXPECT_FALSE(input.GetButton(name));
    }
}

// Comparing the pointer position at press and at release tells a tap from a drag, which is why the
// positions are compared exactly here.
TEST_F(TouchInputTest, LookAtTapKeepsThePointerStillWhileADragMovesIt) {
    const glm::vec2 look = LookPoint(tc());
    input.NewFrame();
    FingerDown(1, tc().stickCenter());  // the other thumb walks meanwhile
    FingerDown(2, look);
    ASSERT_TRUE(input.GetTouchButtonDown("LookAt"));
    const glm::vec2 atPress = input.mousePosition();
    ExpectNear(atPress, glm::vec2(look.x, kH - look.y));
    input.NewFrame();
    // Another finger moving must not pull the pointer away, or walking during a tap would make the
    // tap look like a drag.
    FingerMove(1, tc().stickCenter() + glm::vec2(30, 0));
    EXPECT_TRUE(input.GetTouchButton("LookAt"));
    EXPECT_EQ(input.mousePosition(), atPress);  // the pointer stays with the newest finger
    input.NewFrame();
    FingerUp(2, look);
    ASSERT_TRUE(input.GetTouchButtonUp("LookAt"));
    EXPECT_EQ(input.mousePosition(), atPress);

    input.NewFrame();
    FingerDown(3, look);
    const glm::vec2 dragStart = input.mousePosition();
    // One pixel is already enough to make the two positions differ.
    FingerMove(3, look + glm::vec2(1, 0));
    FingerUp(3, look + glm::vec2(1, 0));
    EXPECT_TRUE(input.GetTouchButtonDown("LookAt"));
    EXPECT_TRUE(input.GetTouchButtonUp("LookAt"));
    EXPECT_NE(input.mousePosition(), dragStart);
}

// Forced touch lets a mouse stand in for a finger, for instance on a machine without a touch
// screen.
TEST_F(TouchInputTest, ForcedTouchLetsTheMouseWorkTheControls) {
    const glm::vec2 jump = AnchorOf(tc(), "Jump");
    // Pointer play: a click is button 0, which is "Attack"; nothing on screen.
    input.NewFrame();
    Mouse(true, jump);
    EXPECT_TRUE(input.GetButton("Attack"));
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_EQ(tc().pointerCount(), 0u);
    input.NewFrame();
    // Lifts the button before the switch, so that the press in touch play is a new one.
    Mouse(false, jump);

    input.SetForceTouch(true);
    EXPECT_TRUE(input.touchControlsActive());
    EXPECT_NE(Input::touchControls(), nullptr);
    input.NewFrame();
    Mouse(true, jump);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_FALSE(input.GetButton("Attack"));  // the click went to the on-screen button only
    EXPECT_TRUE(input.GetMouseButton(0));     // the device itself still reads down
    input.NewFrame();
    Mouse(false, jump);
    EXPECT_TRUE(input.GetButtonUp("Jump"));

    // Dragging in the look area turns the view; the bare mouse moving does not.
    const glm::vec2 look = LookPoint(tc());
    input.NewFrame();
    // No button is down yet, so these 200 pixels are dropped: in touch play the view turns by
    // dragging only.
    input.HandleEvent(Motion(int(look.x), int(look.y), 200, 0));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    Mouse(true, look);
    input.HandleEvent(Motion(int(look.x) + 30, int(look.y), 30, 0));
    // Only the 30 pixels of the drag count, a tenth each; the earlier 200 would have made it 23.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 3.0f);
    EXPECT_TRUE(input.GetTouchButton("LookAt"));

    // Switching touch off lifts what was held, and the game sees the release.
    input.NewFrame();
    // Done while the mouse still holds the look area. The release edge comes at once, in the frame
    // of the switch, and not with the real lift.
    input.SetForceTouch(false);
    EXPECT_TRUE(input.GetTouchButtonUp("LookAt"));
    EXPECT_FALSE(input.GetTouchButton("LookAt"));
    EXPECT_EQ(tc().pointerCount(), 0u);
    EXPECT_EQ(Input::touchControls(), nullptr);
    input.NewFrame();
    // The mouse button has been down since the drag, so it has to come up before the next press
    // can be a new one.
    Mouse(false, look);
    Mouse(true, look);
    EXPECT_FALSE(input.GetTouchButtonDown("LookAt"));
    EXPECT_TRUE(input.GetButtonDown("Attack"));  // pointer play again: the click is button 0
}

// SDL can report one action twice, as a touch and as a mouse event. Counting the copy would make
// one tap press "Jump" and "Attack" together.
TEST_F(TouchInputTest, SdlsMouseCopiesOfTouchesAndTouchCopiesOfTheMouseCountNothing) {
    const glm::vec2 jump = AnchorOf(tc(), "Jump");
    input.NewFrame();
    FingerDown(1, jump);
    // Marked as made from a touch, so neither this click nor the motion after it may reach the
    // mouse state.
    Mouse(true, jump, true);
    input.HandleEvent(Motion(int(jump.x) + 50, int(jump.y), 50, 0, true));
    EXPECT_EQ(tc().pointerCount(), 1u);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    // The pointer is where the finger is, not 50 pixels further right where the copied motion
    // went.
    ExpectNear(input.mousePosition(), glm::vec2(jump.x, kH - jump.y));
    input.NewFrame();
    FingerUp(1, jump);
    Mouse(false, jump, true);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(tc().pointerCount(), 0u);

    // The other way round: SDL's touch copy of a mouse click (touch id -1), while
    // forced touch lets the mouse work the controls: one pointer, not two.
    input.SetForceTouch(true);
    input.NewFrame();
    Mouse(true, jump);
    // The mouse press has already taken the button, so its touch copy must not add a second
    // pointer that would need a lift of its own.
    input.HandleEvent(MouseCopyFinger(pf::FingerPhase::Down, jump.x, jump.y, kW, kH));
    EXPECT_EQ(tc().pointerCount(), 1u);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
}

// --- the last input used switches touch play -----------------------------------------------

namespace {
// Short tags that let a table list whole sequences of events; Make turns them into real ones.
// Several differ from a neighbour in one detail only, such as the repeat flag or the distance a
// stick is pushed.
enum class Ev { Finger, FingerMove, FingerUp, MouseCopyFinger, Move, StillMove, TouchMove, Click, TouchClick,
                Key, KeyRepeat, Wheel, PadButton, PadDrift, PadStick };

// Builds the event for a tag at the given window position. Events of fingers share finger 1, so a
// press, a move and a lift in one sequence belong together.
pf::InputEvent Make(Ev ev, glm::vec2 at) {
    switch (ev) {
    case Ev::Finger: return Finger(pf::FingerPhase::Down, 1, at.x, at.y, kW, kH);
    // Five pixels beside the landing point, so that it is a real movement after a press at the
    // same place.
    case Ev::FingerMove: return Finger(pf::FingerPhase::Move, 1, at.x + 5, at.y, kW, kH);
    case Ev::FingerUp: return Finger(pf::FingerPhase::Up, 1, at.x, at.y, kW, kH);
    case Ev::MouseCopyFinger: return MouseCopyFinger(pf::FingerPhase::Down, at.x, at.y, kW, kH);
    case Ev::Move: return Motion(int(at.x), int(at.y), 3, -2);
    // A mouse event without relative motion, which must not count as someone using the mouse.
    case Ev::StillMove: return Motion(int(at.x), int(at.y), 0, 0);
    case Ev::TouchMove: return Motion(int(at.x), int(at.y), 9, 4, true);
    case Ev::Click: return MouseButton(pf::kPointerLeft, true, int(at.x), int(at.y));
    case Ev::TouchClick: return MouseButton(pf::kPointerLeft, true, int(at.x), int(at.y), true);
    case Ev::Key: return KeyEvent(pf::Key::W, true);
    case Ev::KeyRepeat: return KeyEvent(pf::Key::W, true, true);
    case Ev::Wheel: return pf::test::Wheel(1);
    case Ev::PadButton: return pf::InputEvent::PadPress(0, pf::PadButton::A, true);
    case Ev::PadDrift:
    // Same stick and direction for both tags: -3000 has to be taken for rest and -20000 for a
    // push, so the threshold lies between them.
    case Ev::PadStick: return pf::InputEvent::PadMove(0, pf::PadAxis::LeftX, ev == Ev::PadDrift ? -3000 : -20000);
    }
    // Each tag returns above; this only gives the function a value on the path after the switch.
    return {};
}
} // namespace

// Whatever was used last decides: a finger brings the controls up, and mouse, key, wheel or pad
// take them away, unless touch is forced.
TEST_F(TouchInputTest, TheLastInputUsedSwitchesTheOnScreenControls) {
    struct Case {
        const char* what;
        bool forced;
        std::vector<Ev> events;
        bool on;
        int onLines, offLines;  // "input: touch controls on" / "off" logged
    };
    using E = Ev;
    // The log lines count changes, not events. Finger, mouse, finger, key gives on, off, on, off
    // and so two lines of each sort, while more events of the same finger add none.
    const Case cases[] = {
        {"a finger", false, {E::Finger}, true, 1, 0},
        {"a finger dragged in", false, {E::FingerMove}, true, 1, 0},
        {"only a lift", false, {E::FingerUp}, false, 0, 0},
        {"more of the same finger logs once", false, {E::Finger, E::FingerMove, E::FingerUp}, true, 1, 0},
        {"the mouse moves", false, {E::Finger, E::Move}, false, 1, 1},
        {"a click", false, {E::Finger, E::Click}, false, 1, 1},
        {"a key", false, {E::Finger, E::Key}, false, 1, 1},
        {"the wheel", false, {E::Finger, E::Wheel}, false, 1, 1},
        {"a pad button", false, {E::Finger, E::PadButton}, false, 1, 1},
        {"a pad stick pushed", false, {E::Finger, E::PadStick}, false, 1, 1},
        {"a resting stick drifts", false, {E::Finger, E::PadDrift}, true, 1, 0},
        {"a key held down repeats", false, {E::Finger, E::KeyRepeat}, true, 1, 0},
        {"a still mouse event", false, {E::Finger, E::StillMove}, true, 1, 0},
        {"SDL's mouse copies of touches", false, {E::Finger, E::TouchMove, E::TouchClick}, true, 1, 0},
        {"SDL's touch copy of a click", false, {E::MouseCopyFinger}, false, 0, 0},
        {"back and forth", false, {E::Finger, E::Move, E::Finger, E::Key}, false, 2, 2},
        {"forced: nothing switches it off", true, {E::Move, E::Click, E::Key, E::PadButton}, true, 0, 0},
        {"forced: a finger changes nothing", true, {E::Finger}, true, 0, 0},
    };
    const glm::vec2 at = LookPoint(tc());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputSystem fresh;
        fresh.SetScreenSize(kW, kH);
        // Set before the log is cleared, so that a line logged by forcing touch is not counted as
        // a switch.
        fresh.SetForceTouch(c.forced);
        Log::Clear();
        fresh.NewFrame();
        for (Ev ev : c.events) fresh.HandleEvent(Make(ev, at));
        EXPECT_EQ(fresh.touchControlsActive(), c.on);
        EXPECT_EQ(Log::Count("input: touch controls on"), c.onLines);
        EXPECT_EQ(Log::Count("input: touch controls off"), c.offLines);
    }
}

// The same rule tells play that a pad player (who has no pointer to click with) is on.
TEST_F(TouchInputTest, TheLastInputUsedTellsWhetherAPadIsInUse) {
    struct Case {
        const char* what;
        std::vector<Ev> events;
        bool pad;
    };
    using E = Ev;
    // Real use of another device ends pad use, while a drifting stick or a still mouse neither
    // starts nor ends it.
    const Case cases[] = {
        {"nothing yet", {}, false},
        {"a pad button", {E::PadButton}, true},
        {"a pad stick pushed", {E::PadStick}, true},
        {"a resting stick drifts", {E::PadDrift}, false},
        {"the pad, then a key", {E::PadButton, E::Key}, false},
        {"the pad, then the mouse", {E::PadStick, E::Move}, false},
        {"the pad, then a finger", {E::PadButton, E::Finger}, false},
        {"the pad, then drift and a still mouse", {E::PadButton, E::PadDrift, E::StillMove}, true},
    };
    const glm::vec2 at = LookPoint(tc());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputSystem fresh;
        fresh.SetScreenSize(kW, kH);
        fresh.NewFrame();
        for (Ev ev : c.events) fresh.HandleEvent(Make(ev, at));
        EXPECT_EQ(fresh.padInUse(), c.pad);
    }
}

// The controls' own settings (their size) stay offered once a finger was seen, even
// while the mouse is back in use.
TEST_F(TouchInputTest, AFingerOnceSeenKeepsTouchPlayPossible) {
    InputSystem fresh;
    fresh.SetScreenSize(kW, kH);
    fresh.NewFrame();
    EXPECT_FALSE(fresh.touchPlayPossible());
    const glm::vec2 at = LookPoint(tc());
    fresh.HandleEvent(Make(Ev::Finger, at));
    fresh.HandleEvent(Make(Ev::Move, at));
    // Two separate questions: active follows the last input, while possible remembers that a
    // finger was seen at some time.
    EXPECT_FALSE(fresh.touchControlsActive());
    EXPECT_TRUE(fresh.touchPlayPossible());
}

// A finger on a control that disappears could otherwise leave "Jump" held or the player walking
// on.
TEST_F(TouchInputTest, SwitchingOffLiftsEveryFingerAndTheGameSeesTheRelease) {
    const glm::vec2 jump = AnchorOf(tc(), "Jump");
    input.NewFrame();
    FingerDown(1, jump);
    FingerDown(2, tc().stickCenter());
    FingerMove(2, tc().stickCenter() + glm::vec2(tc().stickRadius(), 0));
    ASSERT_TRUE(input.GetButton("Jump"));
    ASSERT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    // Opens a new frame first, so the release edge below can come only from the switch.
    input.NewFrame();
    // One mouse movement switches touch play off, and the same event already turns the view: 4
    // pixels give the 0.4 checked below.
    input.HandleEvent(Motion(100, 100, 4, 0));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(tc().pointerCount(), 0u);
    // Pointer play: the mouse turns the view again and a click is button 0.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 0.4f);
    Mouse(true, jump);
    EXPECT_TRUE(input.GetButtonDown("Attack"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    // The fingers' own lifts, coming late, find nothing to lift.
    FingerUp(1, jump);
    FingerUp(2, tc().stickCenter());
    // A late lift is not a new use of the touch screen and must not bring the controls back.
    EXPECT_FALSE(input.touchControlsActive());
}

// --- the player's layout ----------------------------------------------------------------------

namespace {
// The centre and radius of a control by its layout name ("Move" is the stick).
glm::vec2 CenterOf(const TouchControls& tc, std::string_view name) {
    return name == TouchControls::kStickName ? tc.stickCenter() : tc.FindButton(name)->anchor;
}
float RadiusOfPart(const TouchControls& tc, std::string_view name) {
    return name == TouchControls::kStickName ? tc.stickRadius() : tc.RadiusOf(*tc.FindButton(name));
}
// A whole gesture with finger 1. It goes by way of the midpoint, so a control has to follow over
// several steps and end where the finger lifts.
void Drag(TouchControls& tc, glm::vec2 from, glm::vec2 to) {
    tc.PointerDown(F(1), from);
    tc.PointerMove(F(1), (from + to) / 2.0f);
    tc.PointerUp(F(1), to);
}
} // namespace

// The same finger that plays in normal use edits here: on a body it moves the control, on a handle
// it changes the size, and on free space it does nothing.
TEST_F(TouchControlsTest, InLayoutModeADragMovesOrResizesWhatItLandsOnAndPressesNothing) {
    enum class Effect { Moves, Resizes, Nothing };
    struct Case {
        const char* what;
        const char* part;      // what the finger lands on
        bool onHandle;
        glm::vec2 drag;        // pixels
        const char* changed;   // the control that must change, or null
        Effect effect;
    };
    const Case cases[] = {
        {"a button's body", "Jump", false, {-60, -40}, "Jump", Effect::Moves},
        {"the stick's body", "Move", false, {80, -50}, "Move", Effect::Moves},
        {"a button's handle", "Attack", true, {20, 20}, "Attack", Effect::Resizes},
        {"the stick's handle", "Move", true, {-30, -30}, "Move", Effect::Resizes},
        {"a menu button", "Pause", false, {-100, 40}, "Pause", Effect::Moves},
        {"empty look area", nullptr, false, {50, 50}, nullptr, Effect::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchControls fresh;
        fresh.Relayout(kW, kH);
        // A copy from before the mode began, against which each control is compared at the end.
        const TouchControls before = fresh;
        fresh.SetLayoutMode(true);
        // Starts on a free point of the look area if the case names no part, else on the part's
        // handle or at its centre.
        glm::vec2 from = !c.part ? LookPoint(fresh) : c.onHandle ? fresh.HandleOf(c.part) : CenterOf(fresh, c.part);
        fresh.BeginFrame();
        fresh.PointerDown(F(1), from);
        // While the finger is down no control may count as held, or editing would trigger actions
        // in the game.
        for (const char* name : kButtonNames) EXPECT_FALSE(fresh.Held(name)) << name;
        EXPECT_FALSE(fresh.Held("LookAt"));
        fresh.PointerMove(F(1), from + c.drag);
        EXPECT_EQ(fresh.moveVector(), glm::vec2(0.0f));
        EXPECT_EQ(fresh.lookDelta(), glm::vec2(0.0f));
        fresh.PointerUp(F(1), from + c.drag);
        // Looks at each control and not just the dragged one, so a drag that also shifted a
        // neighbour would fail.
        for (const char* name : {"Attack", "Jump", "Crouch", "Run", "Pause", "Inventry", "Move"}) {
            SCOPED_TRACE(name);
            const bool changed = c.changed && std::string(c.changed) == name;
            const bool moved = CenterOf(fresh, name) != CenterOf(before, name);
            const bool resized = RadiusOfPart(fresh, name) != RadiusOfPart(before, name);
            // The two effects exclude each other: moving keeps the radius, and resizing keeps the
            // centre. Both are compared exactly, as untouched values must not drift.
            EXPECT_EQ(moved, changed && c.effect == Effect::Moves);
            EXPECT_EQ(resized, changed && c.effect == Effect::Resizes);
            if (changed && c.effect == Effect::Moves)
                ExpectNear(CenterOf(fresh, name), CenterOf(before, name) + c.drag);
            // The ring follows the handle: the finger ends on it.
            if (changed && c.effect == Effect::Resizes) {
                // The new radius is the distance from the centre to the finger, whichever way the
                // handle was pulled.
                EXPECT_NEAR(RadiusOfPart(fresh, name), glm::distance(from + c.drag, CenterOf(fresh, name)), 1e-3f);
            }
        }
    }
}

// Pulls controls far beyond what is allowed, and expects them to stop at the limit instead of
// refusing the drag.
TEST_F(TouchControlsTest, LayoutDragsStayOnScreenAndSizesWithinTheirRange) {
    tc.SetLayoutMode(true);
    Drag(tc, tc.stickCenter(), glm::vec2(-500, 5000));  // far off the bottom left
    // The whole circle has to stay visible, so the centre stops one radius from the left edge and
    // one radius from the bottom.
    EXPECT_NEAR(tc.stickCenter().x, tc.stickRadius(), 1e-3f);
    EXPECT_NEAR(tc.stickCenter().y, kH - tc.stickRadius(), 1e-3f);
    const glm::vec2 attack = AnchorOf(tc, "Attack");
    // The radius before resizing; the limits for a single control are factors of it.
    const float base = tc.RadiusOf(*tc.FindButton("Attack"));
    Drag(tc, tc.HandleOf("Attack"), attack + glm::vec2(1, 1));  // squeezed to a point
    // The finger ends about 1.4 pixels from the centre, which would leave nothing to hit, so the
    // smallest allowed factor applies instead.
    EXPECT_NEAR(tc.RadiusOf(*tc.FindButton("Attack")), base * TouchControls::kMinPartSize, 1e-3f);
    Drag(tc, tc.HandleOf("Attack"), attack + glm::vec2(0, 900));  // pulled far out, near the bottom edge
    const float big = tc.RadiusOf(*tc.FindButton("Attack"));
    EXPECT_NEAR(big, base * TouchControls::kMaxPartSize, 1e-3f);
    // The size was just shown to be the full maximum, so it is the anchor that gives way near an
    // edge and not the radius.
    EXPECT_LE(AnchorOf(tc, "Attack").y + big, float(kH) + 1e-3f);  // pushed inwards to fit
    EXPECT_LE(AnchorOf(tc, "Attack").x + big, float(kW) + 1e-3f);
}

// The layout is kept as shares of the screen, so what was arranged on one resolution can be
// restored on another.
TEST_F(TouchControlsTest, TheLayoutIsSavedWhenLeavingLayoutModeAndComesBackAtAnyResolution) {
    MemoryEntryStore store;
    tc.AttachStore(&store);
    tc.SetLayoutMode(true);
    Drag(tc, AnchorOf(tc, "Jump"), AnchorOf(tc, "Jump") + glm::vec2(-200, -150));
    Drag(tc, tc.HandleOf("Move"), tc.HandleOf("Move") + glm::vec2(20, 20));
    EXPECT_TRUE(store.Load().empty());  // nothing saved while editing
    // "Done" ends the mode when the finger lifts on it.
    tc.PointerDown(F(1), tc.CommandCenter(TouchControls::kDone));
    // Landing on the command is not enough, which leaves the player the chance to slide off it
    // again.
    EXPECT_TRUE(tc.layoutMode());
    tc.PointerUp(F(1), tc.CommandCenter(TouchControls::kDone));
    EXPECT_FALSE(tc.layoutMode());
    const auto saved = store.Load();
    // The stick was only resized, yet its position is stored along with its size.
    for (const char* key : {"Jump.x", "Jump.y", "Move.x", "Move.size"}) {
        EXPECT_EQ(saved.count(std::string("touch.layout.") + key), 1u) << key;
    }
    EXPECT_EQ(saved.count("touch.layout.Attack.x"), 0u);  // untouched controls keep their defaults

    for (glm::ivec2 size : {glm::ivec2(kW, kH), glm::ivec2(1920, 1080)}) {
        SCOPED_TRACE(size.x);
        TouchControls again;
        // Attaching the store also loads the layout in it, so no separate load is needed.
        again.AttachStore(&store);
        again.Relayout(size.x, size.y);
        // The object that was edited is laid out at the same size, to serve as the reference for
        // the restored one.
        tc.Relayout(size.x, size.y);
        for (const char* name : {"Jump", "Move", "Attack"}) {
            ExpectNear(CenterOf(again, name), CenterOf(tc, name));
            EXPECT_NEAR(RadiusOfPart(again, name), RadiusOfPart(tc, name), 1e-3f) << name;
        }
        // Compared without a tolerance, so writing the values as text and reading them back must
        // not round them.
        EXPECT_EQ(*again.LayoutOf("Jump"), *tc.LayoutOf("Jump"));
    }
    // The stored shares, not pixels, place it on the larger screen.
    EXPECT_NEAR(AnchorOf(tc, "Jump").x / 1920.0f, tc.LayoutOf("Jump")->at->x, 1e-6f);
}

// A damaged entry costs that setting only: the control keeps its default for it, and the good
// entries beside it still apply.
TEST_F(TouchControlsTest, DamagedLayoutEntriesAreLoggedAndSkipped) {
    struct Case {
        const char* what;
        EntryStore::Entries entries;
        bool jumpPlaced;  // Jump at (0.25, 0.5)
        float jumpSize;
        int errors;
    };
    // A position needs both x and y, each within the screen. If one of them is bad, there are two
    // errors: one for the bad entry, and one for the position that is now only half there.
    const Case cases[] = {
        {"whole", {{"touch.layout.Jump.x", "0.25"}, {"touch.layout.Jump.y", "0.5"}, {"touch.layout.Jump.size", "1.5"}},
         true, 1.5f, 0},
        {"not a number", {{"touch.layout.Jump.x", "left"}, {"touch.layout.Jump.y", "0.5"}}, false, 1.0f, 2},
        {"trailing junk", {{"touch.layout.Jump.x", "0.25px"}, {"touch.layout.Jump.y", "0.5"}}, false, 1.0f, 2},
        {"off the screen", {{"touch.layout.Jump.x", "1.5"}, {"touch.layout.Jump.y", "0.5"}}, false, 1.0f, 2},
        {"half a position", {{"touch.layout.Jump.y", "0.5"}}, false, 1.0f, 1},
        {"size out of range", {{"touch.layout.Jump.size", "9"}}, false, 1.0f, 1},
        {"size not finite", {{"touch.layout.Jump.size", "nan"}}, false, 1.0f, 1},
        {"unknown control beside a good one",
         {{"touch.layout.Fly.x", "0.1"}, {"touch.layout.Jump.x", "0.25"}, {"touch.layout.Jump.y", "0.5"}},
         true, 1.0f, 1},
        {"unknown field", {{"touch.layout.Jump.colour", "red"}}, false, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        TouchControls fresh;
        fresh.Relayout(kW, kH);
        const glm::vec2 home = AnchorOf(fresh, "Jump");
        // Loaded after the layout was made, so the new places have to show without another call to
        // Relayout.
        fresh.LoadLayout(MemoryEntryStore(c.entries));
        EXPECT_EQ(AnchorOf(fresh, "Jump") != home, c.jumpPlaced);
        // On this screen the shares 0.25 and 0.5 are the pixels 320 and 360.
        if (c.jumpPlaced) ExpectNear(AnchorOf(fresh, "Jump"), glm::vec2(0.25f * kW, 0.5f * kH));
        // Without a usable size entry the factor is 1, which leaves the control at its default
        // size.
        EXPECT_EQ(fresh.LayoutOf("Jump")->size, c.jumpSize);
        int errors = 0;
        // Adds 1 for an error line and 0 for a line of another level.
        for (const LogLine& line : Log::Lines()) errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, c.errors);
        ExpectNear(AnchorOf(fresh, "Attack"), AnchorOf(tc, "Attack"));  // the others keep their defaults
    }
}

TEST_F(TouchControlsTest, ResetBringsTheDefaultsBackAndSavesThem) {
    MemoryEntryStore store({{"touch.layout.Run.x", "0.6"}, {"touch.layout.Run.y", "0.3"},
                                  {"touch.layout.Move.size", "0.5"}});
    TouchControls defaults;
    defaults.Relayout(kW, kH);
    tc.AttachStore(&store);
    // Shows that the stored layout really took effect. Without this, finding the defaults at the
    // end would prove nothing about the reset.
    ASSERT_NE(AnchorOf(tc, "Run"), AnchorOf(defaults, "Run"));
    ASSERT_NE(tc.stickRadius(), defaults.stickRadius());
    // Through the command in layout mode, which stays open.
    tc.SetLayoutMode(true);
    tc.PointerDown(F(1), tc.CommandCenter(TouchControls::kReset));
    tc.PointerUp(F(1), tc.CommandCenter(TouchControls::kReset));
    // Unlike "Done", this command leaves the mode open, so the player can go on arranging.
    EXPECT_TRUE(tc.layoutMode());
    EXPECT_EQ(AnchorOf(tc, "Run"), AnchorOf(defaults, "Run"));
    EXPECT_EQ(tc.stickRadius(), defaults.stickRadius());
    // A reset is saved at once and not on leaving the mode. Controls at their defaults need no
    // entries, so the store ends up empty.
    EXPECT_TRUE(store.Load().empty());
    // A finger that slides off a command before lifting does nothing.
    Drag(tc, tc.CommandCenter(TouchControls::kDone), glm::vec2(kW / 2, kH / 2));
    EXPECT_TRUE(tc.layoutMode());
}

// Layout mode brings the controls up by itself, without a finger or forced touch, so a player with
// only a mouse can arrange them.
TEST_F(TouchInputTest, LayoutModeShowsTheControlsForTheMouseAndLeavingItSwitchesThemOff) {
    ASSERT_FALSE(input.touchControlsActive());
    input.SetTouchLayoutMode(true);
    EXPECT_TRUE(input.touchControlsActive());
    EXPECT_TRUE(Log::Contains("input: touch controls on"));
    const glm::vec2 jump = AnchorOf(tc(), "Jump");
    input.NewFrame();
    input.HandleEvent(Motion(int(jump.x), int(jump.y), 5, 5));  // the mouse does not end it
    Mouse(true, jump);
    input.HandleEvent(Motion(int(jump.x) - 100, int(jump.y), -100, 0));
    Mouse(false, jump - glm::vec2(100, 0));
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButton("Attack"));  // the click was the layout's
    // Press and lift are both cut to whole pixels, so their difference is exactly 100. The button
    // moves by that difference and does not jump to the pointer.
    ExpectNear(AnchorOf(tc(), "Jump"), jump - glm::vec2(100, 0));
    const glm::vec2 done = tc().CommandCenter(TouchControls::kDone);
    Mouse(true, done);
    Mouse(false, done);
    EXPECT_FALSE(tc().layoutMode());
    // No finger was seen and touch is not forced, so nothing keeps the controls up once the mode
    // has ended.
    EXPECT_FALSE(input.touchControlsActive());
    EXPECT_TRUE(Log::Contains("input: touch controls off"));
}

// With a window of the game's open only the buttons that open and close windows are
// there: a stick held when it opened comes up, and a finger on Jump presses nothing.
TEST_F(TouchControlsTest, WithAWindowOpenOnlyTheWindowButtonsAreThere) {
    tc.PointerDown(F(1), tc.stickCenter());
    tc.PointerMove(F(1), tc.stickCenter() + glm::vec2(tc.stickRadius(), 0));
    // Makes sure the stick is really deflected, so that the zero after the switch means something.
    ASSERT_GT(glm::length(tc.moveVector()), 0.5f);
    tc.SetWindowsOnly(true);
    EXPECT_EQ(tc.moveVector(), glm::vec2(0.0f)) << "the stick kept its finger";
    std::vector<std::string> drawn;
    for (const TouchDrawItem& item : tc.DrawList()) drawn.push_back(item.label);
    // Nothing else may be drawn, not even the look area or the stick. These are labels, hence
    // "Inventory" here and "Inventry" in the lookups.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Pause", "Inventory"}));

    tc.BeginFrame();
    tc.PointerDown(F(2), AnchorOf(tc, "Jump"));
    // A button that is not drawn must not react either, or the player would jump by touching an
    // empty spot.
    EXPECT_FALSE(tc.Pressed("Jump"));
    tc.PointerUp(F(2), AnchorOf(tc, "Jump"));
    tc.PointerDown(F(3), AnchorOf(tc, "Inventry"));
    EXPECT_TRUE(tc.Pressed("Inventry"));
    tc.PointerUp(F(3), AnchorOf(tc, "Inventry"));

    tc.SetLayoutMode(true);  // the editor shows them all
    EXPECT_GT(tc.DrawList().size(), 4u);
    tc.SetLayoutMode(false);
    // Once the window is closed, the hidden buttons have to answer again.
    tc.SetWindowsOnly(false);
    tc.BeginFrame();
    tc.PointerDown(F(4), AnchorOf(tc, "Jump"));
    EXPECT_TRUE(tc.Pressed("Jump"));
}
