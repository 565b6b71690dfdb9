#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "tests/input/InputEvents.h"

using namespace pf;
using namespace pf::test;

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;
const char* const kButtonNames[] = {"Attack", "Jump", "Run", "Crouch", "Pause", "Inventry"};

TouchPointerId F(long long finger) { return {7, finger}; }

// A point of the look area clear of every button.
glm::vec2 LookPoint(const TouchControls& tc) {
    glm::vec2 p(tc.lookAreaMin().x + 20.0f, tc.lookAreaMax().y / 2.0f);
    for (const TouchButton& b : tc.buttons()) EXPECT_GT(glm::distance(p, b.anchor), tc.RadiusOf(b));
    return p;
}

// Finger positions go through SDL's 0..1 coordinates and back, so allow rounding.
void ExpectNear(glm::vec2 got, glm::vec2 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

glm::vec2 AnchorOf(const TouchControls& tc, const char* name) { return tc.FindButton(name)->anchor; }

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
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
    void FingerDown(long long f, glm::vec2 p) { input.HandleEvent(Finger(SDL_FINGERDOWN, f, p.x, p.y, kW, kH)); }
    void FingerMove(long long f, glm::vec2 p) { input.HandleEvent(Finger(SDL_FINGERMOTION, f, p.x, p.y, kW, kH)); }
    void FingerUp(long long f, glm::vec2 p) { input.HandleEvent(Finger(SDL_FINGERUP, f, p.x, p.y, kW, kH)); }
    void Mouse(bool down, glm::vec2 p, Uint32 which = 0) {
        input.HandleEvent(MouseButton(SDL_BUTTON_LEFT, down, int(p.x), int(p.y), which));
    }
    const TouchControls& tc() const { return input.touchControls(); }
    InputSystem input;
};

} // namespace

TEST_F(TouchControlsTest, StickGivesAVectorOfAtMostUnitLengthWithYUp) {
    struct Case {
        glm::vec2 offset;  // screen offset from the stick centre, in stick radii, y down
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},       {{1, 0}, {1, 0}},         {{0, -0.5f}, {0, 0.5f}},
        {{0.3f, 0.4f}, {0.3f, -0.4f}}, {{3, 4}, {0.6f, -0.8f}}, {{-0.7f, -0.7f}, {-0.7f, 0.7f}},
    };
    const glm::vec2 c = tc.stickCenter();
    const float r = tc.stickRadius();
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.offset.x << "," << k.offset.y);
        tc.PointerDown(F(1), c);
        tc.PointerMove(F(1), c + k.offset * r);
        ExpectNear(tc.moveVector(), k.expected, 1e-5f);
        tc.PointerUp(F(1), c + k.offset * r);
        EXPECT_EQ(tc.moveVector(), glm::vec2(0.0f));
    }
    // A finger landing outside the stick does not grab it when dragged over it.
    tc.PointerDown(F(2), c + glm::vec2(0, -2.0f * r));
    tc.PointerMove(F(2), c + glm::vec2(0.5f * r, 0));
    EXPECT_EQ(tc.moveVector(), glm::vec2(0.0f));
}

TEST_F(TouchControlsTest, LookAreaIsTheRightHalfAndItsDragIsReportedPerFrame) {
    EXPECT_EQ(tc.lookAreaMin(), glm::vec2(kW / 2, 0));
    EXPECT_EQ(tc.lookAreaMax(), glm::vec2(kW, kH));
    glm::vec2 p = LookPoint(tc);
    tc.BeginFrame();
    tc.PointerDown(F(1), p);
    tc.PointerMove(F(1), p + glm::vec2(30, 10));
    tc.PointerMove(F(1), p + glm::vec2(50, -30));
    EXPECT_EQ(tc.lookDelta(), glm::vec2(50, 30));  // right 50, up 30
    tc.BeginFrame();
    EXPECT_EQ(tc.lookDelta(), glm::vec2(0, 0));
    tc.PointerUp(F(1), p + glm::vec2(40, -30));
    EXPECT_EQ(tc.lookDelta(), glm::vec2(-10, 0));
    // A drag that starts on the left half is no look, wherever it goes.
    tc.BeginFrame();
    tc.PointerDown(F(2), glm::vec2(kW / 2 - 40, 100));
    tc.PointerMove(F(2), p);
    EXPECT_EQ(tc.lookDelta(), glm::vec2(0, 0));
    EXPECT_FALSE(tc.Held("LookAt"));
}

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

TEST_F(TouchControlsTest, ButtonsPressUnderAFingerAndReleaseWhenTheLastFingerLifts) {
    for (const char* name : kButtonNames) {
        SCOPED_TRACE(name);
        tc.BeginFrame();
        glm::vec2 a = AnchorOf(tc, name);
        tc.PointerDown(F(1), a);
        for (const char* other : kButtonNames) EXPECT_EQ(tc.Held(other), std::string(other) == name) << other;
        EXPECT_TRUE(tc.Pressed(name));
        EXPECT_FALSE(tc.Held("LookAt"));  // the button lies over the look area and wins
        tc.BeginFrame();
        tc.PointerDown(F(2), a + glm::vec2(2, 2));
        EXPECT_FALSE(tc.Pressed(name));
        tc.PointerMove(F(1), glm::vec2(10, 10));  // sliding off keeps it held
        tc.PointerUp(F(1), glm::vec2(10, 10));
        EXPECT_TRUE(tc.Held(name));
        EXPECT_FALSE(tc.Released(name));
        tc.PointerUp(F(2), a);
        EXPECT_TRUE(tc.Released(name));
        EXPECT_EQ(tc.pointerCount(), 0u);
    }
}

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
    tc.PointerUp(F(1), tc.stickCenter());
    EXPECT_EQ(tc.moveVector(), glm::vec2(0, 0));
    EXPECT_TRUE(tc.Held("LookAt"));
    EXPECT_TRUE(tc.Held("Jump"));
    tc.PointerUp(F(9), look);  // never landed: ignored
    EXPECT_EQ(tc.pointerCount(), 2u);
    tc.ReleaseAll();
    EXPECT_TRUE(tc.Released("Jump"));
    EXPECT_TRUE(tc.Released("LookAt"));
    EXPECT_EQ(tc.pointerCount(), 0u);
}

TEST_F(TouchControlsTest, ButtonScaleGrowsHitAreasAroundFixedAnchors) {
    tc.SetButtonScale(0.5f);
    const TouchButton& attack = *tc.FindButton("Attack");
    const glm::vec2 anchor = attack.anchor;
    const float base = tc.RadiusOf(attack);
    const glm::vec2 dir = glm::normalize(glm::vec2(1, 1));  // down right, away from the other buttons
    struct Case {
        float setting;
        float radii;  // distance from the anchor in base radii
        bool hits;
    };
    const Case cases[] = {
        {0.5f, 0.9f, true}, {0.5f, 1.1f, false}, {1.0f, 1.9f, true},
        {1.0f, 2.1f, false}, {0.0f, 0.45f, true}, {0.0f, 0.55f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.setting << " at " << c.radii);
        tc.SetButtonScale(c.setting);
        tc.Relayout(kW, kH);
        EXPECT_EQ(tc.FindButton("Attack")->anchor, anchor);
        tc.BeginFrame();
        tc.PointerDown(F(1), anchor + dir * (c.radii * base));
        EXPECT_EQ(tc.Held("Attack"), c.hits);
        tc.PointerUp(F(1), anchor);
    }
    tc.SetButtonScale(7.0f);
    EXPECT_EQ(tc.buttonScale(), 1.0f);
    tc.SetButtonScale(-1.0f);
    EXPECT_EQ(tc.buttonScale(), 0.0f);
}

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

TEST_F(TouchControlsTest, DrawListShowsEveryControlWithItsPressedState) {
    tc.PointerDown(F(1), AnchorOf(tc, "Jump"));
    tc.PointerDown(F(2), tc.stickCenter());
    tc.PointerMove(F(2), tc.stickCenter() + glm::vec2(0, -tc.stickRadius()));
    std::vector<TouchDrawItem> items = tc.DrawList();
    int found = 0;
    for (const TouchDrawItem& item : items) {
        for (const char* name : kButtonNames) {
            if (item.label != name) continue;
            ++found;
            EXPECT_EQ(item.shape, TouchDrawItem::Shape::Circle);
            EXPECT_EQ(item.pressed, item.label == "Jump") << name;
            EXPECT_EQ(item.center, AnchorOf(tc, name));
        }
    }
    EXPECT_EQ(found, int(std::size(kButtonNames)));
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].shape, TouchDrawItem::Shape::Rect);
    EXPECT_EQ(items[0].label, "LookAt");
    EXPECT_FALSE(items[0].pressed);
    EXPECT_TRUE(items[1].pressed);  // the stick ring
    // The knob follows the finger: one radius up, on screen.
    EXPECT_NEAR(glm::distance(items[2].center, tc.stickCenter() + glm::vec2(0, -tc.stickRadius())), 0.0f, 1e-3f);
}

// --- through the input system -----------------------------------------------------------------

TEST_F(TouchInputTest, FingersFeedTheMoveAndLookAxesAndTheMappedButtons) {
    EXPECT_FALSE(input.touchControlsActive());
    input.NewFrame();
    const glm::vec2 c = tc().stickCenter();
    const float r = tc().stickRadius();
    FingerDown(1, c);
    EXPECT_TRUE(input.touchControlsActive());  // a finger means a touch screen
    EXPECT_NE(Input::touchControls(), nullptr);
    FingerMove(1, c + glm::vec2(0.5f * r, -0.25f * r));
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(input.GetAxisRaw("Vertical"), 0.25f, 1e-4f);
    input.HandleEvent(Key(SDL_SCANCODE_D, true));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);  // key and stick together stay within 1

    const glm::vec2 look = LookPoint(tc());
    FingerDown(2, look);
    FingerMove(2, look + glm::vec2(40, 20));
    EXPECT_NEAR(input.GetAxisRaw("Mouse X"), 4.0f, 1e-3f);
    EXPECT_NEAR(input.GetAxisRaw("Mouse Y"), -2.0f, 1e-3f);
    input.NewFrame();
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);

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

TEST_F(TouchInputTest, LookAtTapKeepsThePointerStillWhileADragMovesIt) {
    const glm::vec2 look = LookPoint(tc());
    input.NewFrame();
    FingerDown(1, tc().stickCenter());  // the other thumb walks meanwhile
    FingerDown(2, look);
    ASSERT_TRUE(input.GetTouchButtonDown("LookAt"));
    const glm::vec2 atPress = input.mousePosition();
    ExpectNear(atPress, glm::vec2(look.x, kH - look.y));
    input.NewFrame();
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
    FingerMove(3, look + glm::vec2(1, 0));
    FingerUp(3, look + glm::vec2(1, 0));
    EXPECT_TRUE(input.GetTouchButtonDown("LookAt"));
    EXPECT_TRUE(input.GetTouchButtonUp("LookAt"));
    EXPECT_NE(input.mousePosition(), dragStart);
}

TEST_F(TouchInputTest, ForcedTouchLetsTheMouseWorkTheControls) {
    const glm::vec2 jump = AnchorOf(tc(), "Jump");
    // Pointer play: a click is button 0, which is "Attack"; nothing on screen.
    input.NewFrame();
    Mouse(true, jump);
    EXPECT_TRUE(input.GetButton("Attack"));
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_EQ(tc().pointerCount(), 0u);
    input.NewFrame();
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
    input.HandleEvent(Motion(int(look.x), int(look.y), 200, 0));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    Mouse(true, look);
    input.HandleEvent(Motion(int(look.x) + 30, int(look.y), 30, 0));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 3.0f);
    EXPECT_TRUE(input.GetTouchButton("LookAt"));

    // Switching touch off lifts what was held, and the game sees the release.
    input.NewFrame();
    input.SetForceTouch(false);
    EXPECT_TRUE(input.GetTouchButtonUp("LookAt"));
    EXPECT_FALSE(input.GetTouchButton("LookAt"));
    EXPECT_EQ(tc().pointerCount(), 0u);
    EXPECT_EQ(Input::touchControls(), nullptr);
    input.NewFrame();
    Mouse(false, look);
    Mouse(true, look);
    EXPECT_FALSE(input.GetTouchButtonDown("LookAt"));
    EXPECT_TRUE(input.GetButtonDown("Attack"));  // pointer play again: the click is button 0
}

TEST_F(TouchInputTest, SdlsMouseCopiesOfTouchesAndTouchCopiesOfTheMouseCountNothing) {
    const glm::vec2 jump = AnchorOf(tc(), "Jump");
    input.NewFrame();
    FingerDown(1, jump);
    Mouse(true, jump, SDL_TOUCH_MOUSEID);
    input.HandleEvent(Motion(int(jump.x) + 50, int(jump.y), 50, 0, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(tc().pointerCount(), 1u);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    ExpectNear(input.mousePosition(), glm::vec2(jump.x, kH - jump.y));
    input.NewFrame();
    FingerUp(1, jump);
    Mouse(false, jump, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(tc().pointerCount(), 0u);

    // The other way round: SDL's touch copy of a mouse click (touch id -1).
    input.NewFrame();
    Mouse(true, jump);
    input.HandleEvent(Finger(SDL_FINGERDOWN, 0, jump.x, jump.y, kW, kH, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(tc().pointerCount(), 1u);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
}
