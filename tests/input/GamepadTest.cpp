/*
 * Feeds made-up gamepad events to an input system and checks what the game then reads from it:
 * named buttons, axes, wheel notches and menu steps. Most tests go through the fixture's frame
 * helper, and a part that was pressed or pushed stays so over later frames until another event
 * moves it, so steps within a test build on each other. The dead zone function and the menu
 * repeater are also tested alone with plain numbers, which separates faults in the arithmetic from
 * faults in the event path. Many expected values are worked out from the defaults (dead zone 0.2,
 * first repeat after 0.4, then every 0.12) and must be reworked if those change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/GamepadFilters.h"
#include "platform/input/GamepadLayout.h"
#include "platform/input/GamepadNavRepeat.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/input/InputEvents.h"

using namespace pf;
using pf::test::KeyEvent;
using pf::test::Wheel;

namespace {

// Events find their pad by id. SetUp adds only the first one; a test that uses the second must add
// it itself, since events of an unknown pad are ignored.
constexpr pf::PadId kPad = 4;
constexpr pf::PadId kOtherPad = 9;

pf::InputEvent ButtonEvent(pf::PadButton button, bool down, pf::PadId pad = kPad) {
    return pf::InputEvent::PadPress(pad, button, down);
}

// `value` in the pad's own range: sticks -32768..32767, triggers 0..32767.
pf::InputEvent AxisEvent(pf::PadAxis axis, int value, pf::PadId pad = kPad) { return pf::InputEvent::PadMove(pad, axis, value); }

pf::InputEvent PadRemoved(pf::PadId pad = kPad) { return pf::InputEvent::PadUnplugged(pad); }

// The cast drops the fraction, so Raw(0.5) is 16383, a hair under half travel. The trigger test
// relies on half not counting as past half.
int Raw(float share) { return int(share * 32767.0f); }

// The raw stick value that reads `reading` past the default dead zone.
int StickRaw(float reading) {
    // The inverse of the dead zone's rescaling, (share - zone) / (1 - zone). With a zone of 0.2, a
    // reading of 0.75 needs a share of 0.8, raw 26213. It holds for one axis with the other
    // centred, and for positive readings only: for the opposite direction negate the result, not
    // the argument.
    const float zone = GamepadLayout::kDefaultDeadZone;
    return Raw(zone + reading * (1.0f - zone));
}

// An input system with one pad known by id (no device: events drive it) and an
// engine whose frame clock the pad's look rate and menu repeats read.
class GamepadInputTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so it is emptied here; otherwise a line left by an
    // earlier test could satisfy a Log::Contains check.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        input.gamepads().Add(kPad, "Test Pad");
    }
    // The engine is never stepped, so its clock holds just what is written here. The delta is set
    // first so that whatever reads it during the frame sees this frame's value. Events must follow
    // NewFrame, which drops the last frame's one-frame results such as button edges and menu
    // steps.
    void Frame(const std::vector<pf::InputEvent>& events = {}, float dt = 0.02f) {
        engine.time().unscaledDeltaTime = dt;
        input.NewFrame();
        for (const pf::InputEvent& e : events) input.HandleEvent(e);
    }
    // Declared before the input system, so it is built first and destroyed last: the clock
    // outlives its reader.
    Engine engine;
    InputSystem input;
};

// Every name a pad part can press, to check a part presses its name and no other.
const std::vector<std::string> kPadNames = {"Jump", "Crouch", "Inventry", "Pause", "Run", "DropItem", "Attack", "Place"};

} // namespace

// --- the layout ---------------------------------------------------------------------------

TEST_F(GamepadInputTest, EachButtonAndTriggerPressesItsNamedButton) {
    struct Case {
        const char* what;
        pf::InputEvent down, up;
        const char* name;  // nullptr: the part presses no name
    };
    // The expected name doubles as the trace label, which is why the parts without a name are
    // written out in full below.
    const auto button = [](pf::PadButton b, const char* name) {
        return Case{name, ButtonEvent(b, true), ButtonEvent(b, false), name};
    };
    const Case cases[] = {
        button(pf::PadButton::A, "Jump"),
        button(pf::PadButton::B, "Crouch"),
        button(pf::PadButton::X, "Inventry"),
        button(pf::PadButton::Y, "Pause"),
        button(pf::PadButton::Start, "Pause"),
        button(pf::PadButton::LeftStick, "Run"),
        button(pf::PadButton::Back, "DropItem"),
        {"right trigger", AxisEvent(pf::PadAxis::TriggerRight, 32767), AxisEvent(pf::PadAxis::TriggerRight, 0),
         "Attack"},
        {"left trigger", AxisEvent(pf::PadAxis::TriggerLeft, 32767), AxisEvent(pf::PadAxis::TriggerLeft, 0),
         "Place"},
        {"right-stick click", ButtonEvent(pf::PadButton::RightStick, true),
         ButtonEvent(pf::PadButton::RightStick, false), nullptr},
        {"guide", ButtonEvent(pf::PadButton::Guide, true), ButtonEvent(pf::PadButton::Guide, false), nullptr},
    };
    // Each case runs press, hold and release over three frames and ends with the part let go, so
    // the next case starts from a pad at rest. That also lets Y and Start both be checked against
    // "Pause" without one masking the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame({c.down});
        for (const std::string& name : kPadNames) {
            // The null test must come first: comparing a std::string with a null pointer is
            // undefined.
            const bool mine = c.name && name == c.name;
            EXPECT_EQ(input.GetButton(name), mine) << name;
            EXPECT_EQ(input.GetButtonDown(name), mine) << name;
        }
        Frame();
        if (c.name) {
            EXPECT_TRUE(input.GetButton(c.name));
            EXPECT_FALSE(input.GetButtonDown(c.name));
        }
        Frame({c.up});
        for (const std::string& name : kPadNames) {
            const bool mine = c.name && name == c.name;
            EXPECT_FALSE(input.GetButton(name)) << name;
            EXPECT_EQ(input.GetButtonUp(name), mine) << name;
        }
    }
}

TEST_F(GamepadInputTest, SticksFeedTheMoveAxesAndTheLookAsATurnRate) {
    struct Case {
        const char* what;
        pf::PadAxis axis;
        int value;
        std::string_view name;
        float expected;  // at dt 0.02
    };
    // The turn test below works out at about 36 axis units a second (180 / 5), which makes this
    // about 0.72 for one frame of 0.02.
    const float look = GamepadLayout::kLookAxisPerSecond * 0.02f;
    const Case cases[] = {
        {"left stick right", pf::PadAxis::LeftX, 32767, "Horizontal", 1.0f},
        {"left stick left", pf::PadAxis::LeftX, -32768, "Horizontal", -1.0f},
        {"left stick up is +Vertical", pf::PadAxis::LeftY, -32768, "Vertical", 1.0f},
        {"left stick down", pf::PadAxis::LeftY, 32767, "Vertical", -1.0f},
        {"right stick right", pf::PadAxis::RightX, 32767, kAxisMouseX, look},
        {"right stick up looks up", pf::PadAxis::RightY, -32768, kAxisMouseY, look},
        {"right stick down", pf::PadAxis::RightY, 32767, kAxisMouseY, -look},
        {"the left stick does not look", pf::PadAxis::LeftX, 32767, kAxisMouseX, 0.0f},
        {"the right stick does not walk", pf::PadAxis::RightX, 32767, "Horizontal", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame({AxisEvent(c.axis, c.value)});
        EXPECT_NEAR(input.GetAxisRaw(c.name), c.expected, 1e-4f);
        // Centring the stick must bring the reading to exactly 0, and it keeps one case from
        // leaking into the next.
        Frame({AxisEvent(c.axis, 0)});
        EXPECT_EQ(input.GetAxisRaw(c.name), 0.0f);
    }
}

TEST_F(GamepadInputTest, ATurnTakesTheSameTimeAtAnyFrameRate) {
    // One second of full right stick turns the camera 180° at its default 5° a unit.
    for (float dt : {0.01f, 0.02f, 1.0f / 60.0f, 0.05f}) {
        SCOPED_TRACE(dt);
        Frame({AxisEvent(pf::PadAxis::RightX, 32767)}, dt);
        float degrees = 0.0f;
        // Rounded, not cut: 1 / dt may land just below a whole number, and one lost frame is at
        // least 1.8°, more than the tolerance allows.
        const int frames = int(std::lround(1.0f / dt));
        for (int i = 0; i < frames; ++i) {
            // The first reading uses the frame that already carried the stick event, so exactly
            // `frames` frames are summed. At dt 0.05 that is 20 frames of 1.8 units, 9° each, 180°
            // in all.
            if (i > 0) Frame({}, dt);
            degrees += input.GetAxisRaw(kAxisMouseX) * 5.0f;
        }
        EXPECT_NEAR(degrees, 180.0f, 0.5f);
        Frame({AxisEvent(pf::PadAxis::RightX, 0)}, dt);
    }
}

TEST_F(GamepadInputTest, PadsAddToKeysAndToEachOtherWithinTheAxisRange) {
    input.gamepads().Add(kOtherPad, "Second Pad");
    Frame({KeyEvent(pf::Key::D, true), AxisEvent(pf::PadAxis::LeftX, 32767)});
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);  // key and stick: still 1
    // The first pad sends nothing here, so its stick is still fully right and meets the second
    // pad's full left.
    Frame({KeyEvent(pf::Key::D, false), AxisEvent(pf::PadAxis::LeftX, -32768, kOtherPad)});
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.0f, 1e-4f);  // the pads cancel out
    // Both sticks still stand at opposite ends, so the key alone decides the axis.
    Frame({KeyEvent(pf::Key::A, true)});
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);

    // A button stays held while either pad holds it; the key binding counts as well.
    Frame({ButtonEvent(pf::PadButton::A, true), ButtonEvent(pf::PadButton::A, true, kOtherPad)});
    Frame({ButtonEvent(pf::PadButton::A, false)});
    EXPECT_TRUE(input.GetButton("Jump"));
    // The release edge is due only now, when the last holder lets go.
    Frame({ButtonEvent(pf::PadButton::A, false, kOtherPad)});
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_EQ(input.gamepads().count(), 2);
    // The static front reports the same pads as the fixture's own system.
    EXPECT_EQ(Input::gamepadCount(), 2);
}

TEST_F(GamepadInputTest, ShouldersTurnTheWheelOneNotchAPress) {
    const float notch = InputSystem::kPointerAxisScale;
    Frame({ButtonEvent(pf::PadButton::RightShoulder, true)});
    EXPECT_FLOAT_EQ(input.GetAxisRaw(kAxisMouseScrollWheel), notch);
    Frame();  // held: no more notches
    EXPECT_EQ(input.GetAxisRaw(kAxisMouseScrollWheel), 0.0f);
    // Only a press turns the wheel. The release of the right shoulder in the same frame adds
    // nothing, so the sum is one notch down.
    Frame({ButtonEvent(pf::PadButton::RightShoulder, false), ButtonEvent(pf::PadButton::LeftShoulder, true)});
    EXPECT_FLOAT_EQ(input.GetAxisRaw(kAxisMouseScrollWheel), -notch);
    Frame({Wheel(1)});  // the real wheel still counts alone
    EXPECT_FLOAT_EQ(input.GetAxisRaw(kAxisMouseScrollWheel), notch);
}

TEST_F(GamepadInputTest, APadPulledOutLetsGoOfWhatItHeldInThatFrame) {
    Frame({ButtonEvent(pf::PadButton::A, true), AxisEvent(pf::PadAxis::TriggerRight, 32767),
           AxisEvent(pf::PadAxis::LeftX, 32767)});
    // Makes sure something is held first; without it the checks for a release below would prove
    // little.
    ASSERT_TRUE(input.GetButton("Attack"));
    // SDL's removal is the only news: no button-up or axis events before it.
    Frame({PadRemoved()});
    EXPECT_EQ(input.gamepads().count(), 0);
    for (const char* name : {"Jump", "Attack"}) {
        EXPECT_FALSE(input.GetButton(name)) << name;
        EXPECT_TRUE(input.GetButtonUp(name)) << name;
    }
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(Log::Contains("gamepad disconnected: Test Pad"));
    // The release edge made by the removal lasts one frame, like that of a normal button-up.
    Frame();
    EXPECT_FALSE(input.GetButtonUp("Jump"));
    // Events of a pad that is gone change nothing.
    Frame({ButtonEvent(pf::PadButton::A, true)});
    EXPECT_FALSE(input.GetButton("Jump"));
}

// --- dead zone and trigger threshold ---------------------------------------------------------

TEST(GamepadFilters, RadialDeadZoneZeroesTheCentreAndRescalesTheRest) {
    struct Case {
        const char* what;
        glm::vec2 in;
        float zone;
        glm::vec2 out;
    };
    const float d = 0.70710678f;
    // A share of 0.6: (0.6 - 0.2) / 0.8 = 0.5.
    const float half = (1.0f - 0.2f) * 0.5f + 0.2f;  // reads 0.5 with the 0.2 default
    const Case cases[] = {
        {"centre", {0.0f, 0.0f}, 0.2f, {0.0f, 0.0f}},
        {"inside", {0.1f, -0.15f}, 0.2f, {0.0f, 0.0f}},
        {"diagonal inside", {0.1f, 0.12f}, 0.2f, {0.0f, 0.0f}},
        // Radial, not per axis: each axis is inside the zone, the stick is not.
        {"diagonal just past the circle", {0.15f, 0.15f}, 0.2f, {0.0107233f, 0.0107233f}},
        {"on the edge", {0.0f, 0.2f}, 0.2f, {0.0f, 0.0f}},
        {"just past the edge starts near 0", {0.21f, 0.0f}, 0.2f, {0.0125f, 0.0f}},
        {"half way out", {half, 0.0f}, 0.2f, {0.5f, 0.0f}},
        {"half way out, negative", {0.0f, -half}, 0.2f, {0.0f, -0.5f}},
        {"full", {-1.0f, 0.0f}, 0.2f, {-1.0f, 0.0f}},
        {"diagonal full keeps its direction", {d, d}, 0.2f, {d, d}},
        {"square-gate corner reads full, not more", {1.0f, 1.0f}, 0.2f, {d, d}},
        {"diagonal half way", {half * d, -half * d}, 0.2f, {0.5f * d, -0.5f * d}},
        {"no dead zone passes through", {0.3f, -0.4f}, 0.0f, {0.3f, -0.4f}},
        {"a wider zone", {0.4f, 0.0f}, 0.5f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stick's length is rescaled and its direction kept. For (0.15, 0.15) the length is
        // 0.2121, which reads (0.2121 - 0.2) / 0.8 = 0.01517, or 0.01072 on each axis. The corner
        // (1, 1) has length 1.414 and is held to 1, so each axis reads 0.7071.
        const glm::vec2 out = RadialDeadZone(c.in, c.zone);
        EXPECT_NEAR(out.x, c.out.x, 1e-4f);
        EXPECT_NEAR(out.y, c.out.y, 1e-4f);
    }
}

TEST_F(GamepadInputTest, TheDeadZoneIsSettableAndAppliesToBothSticks) {
    Frame({AxisEvent(pf::PadAxis::LeftX, Raw(0.15f)), AxisEvent(pf::PadAxis::RightY, Raw(0.15f))});
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw(kAxisMouseY), 0.0f);
    // No new event or frame follows: the sticks' raw positions are kept, so a new zone changes the
    // reading at once. 0.15 now reads (0.15 - 0.1) / 0.9, about 0.056; the right stick's value is
    // negative because raw down is positive.
    input.gamepads().SetDeadZone(0.1f);
    EXPECT_GT(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_LT(input.GetAxisRaw(kAxisMouseY), 0.0f);
    // A zone of 1 would leave nothing to rescale (1 - zone = 0), hence the cap. At 0.95 full
    // deflection still reads 1.
    input.gamepads().SetDeadZone(2.0f);  // kept below full deflection
    EXPECT_EQ(input.gamepads().deadZone(), 0.95f);
    Frame({AxisEvent(pf::PadAxis::LeftX, 32767)});
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(GamepadInputTest, ATriggerPressesPastHalfAndLetsGoALittleBelow) {
    struct Step {
        float travel;
        bool held, pressed, released;
    };
    // Order matters, as each step starts from the state the last one left: 0.45 counts as held on
    // the way down from 0.55, but not on the way up from 0.35.
    const Step steps[] = {
        {0.3f, false, false, false}, {0.5f, false, false, false},  // half is not past half
        {0.55f, true, true, false},  {0.45f, true, false, false},  // hysteresis holds it
        {0.41f, true, false, false}, {0.35f, false, false, true},
        {0.45f, false, false, false}, {1.0f, true, true, false},
        {0.0f, false, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.travel);
        Frame({AxisEvent(pf::PadAxis::TriggerRight, Raw(s.travel))});
        EXPECT_EQ(input.GetButton("Attack"), s.held);
        EXPECT_EQ(input.GetButtonDown("Attack"), s.pressed);
        EXPECT_EQ(input.GetButtonUp("Attack"), s.released);
    }
}

// --- menu navigation ----------------------------------------------------------------------

TEST(GamepadNavRepeat, StepsAtOnceThenAfterTheFirstDelayThenAtTheInterval) {
    // dt 0.03: the first repeat is due at 0.4 (frame 14 reaches 0.42), then every
    // 0.12 from there: 0.52, 0.64, 0.76, 0.88 (frames 18, 22, 26, 30).
    GamepadNavRepeat nav;
    // Hold reports the step only when the direction changes; steps for a direction that stays held
    // come from Advance.
    EXPECT_EQ(nav.Hold(-1), -1);
    EXPECT_EQ(nav.Hold(-1), 0);  // still the same direction
    std::vector<int> steps;
    for (int frame = 1; frame <= 30; ++frame) {
        if (int s = nav.Advance(0.03f)) {
            EXPECT_EQ(s, -1);
            steps.push_back(frame);
        }
    }
    EXPECT_EQ(steps, (std::vector<int>{14, 18, 22, 26, 30}));
}

TEST(GamepadNavRepeat, ANewDirectionStepsAtOnceAndRestartsTheDelay) {
    struct Case {
        const char* what;
        std::vector<int> holds;  // one Hold per frame, each followed by Advance(0.11)
        std::vector<int> steps;  // what each frame stepped (Hold or Advance)
    };
    const Case cases[] = {
        {"released in between", {1, 1, 0, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 0, 0, 1, 1}},
        {"reversed", {1, 1, 1, -1, -1, -1, -1}, {1, 0, 0, -1, 0, 0, -1}},
        {"never held", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    // In "released in between" the fourth frame presses again, and the repeats come at 0.44 and
    // 0.55 after that press, on frames 7 and 8. Time kept from the first press would bring them
    // sooner.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At dt 0.11 the held time after the press frame's Advance is 0.11, so the
        // first repeat (0.4) comes three frames after the press, the next (0.52) one later.
        GamepadNavRepeat nav;
        std::vector<int> got;
        for (int dir : c.holds) {
            int step = nav.Hold(dir);
            // On a press frame Advance gives 0, so the step from Hold stands; later Hold gives 0
            // and a repeat takes its place.
            if (int r = nav.Advance(0.11f)) step = r;
            got.push_back(step);
        }
        EXPECT_EQ(got, c.steps);
    }
}

TEST(GamepadNavRepeat, ALongFrameStepsOnceAndKeepsTheRhythm) {
    GamepadNavRepeat nav;
    nav.Hold(1);
    // The due times run 0.4, 0.52 and so on to 1.96, then 2.08. Steps saved up would show at 2.05,
    // and an interval counted afresh from 2.0 would not be due until 2.12, so the two lines below
    // rule out both.
    EXPECT_EQ(nav.Advance(2.0f), 1);   // far past several due times: one step
    EXPECT_EQ(nav.Advance(0.05f), 0);  // 2.05: the next one is due at 2.08
    EXPECT_EQ(nav.Advance(0.05f), 1);
}

TEST_F(GamepadInputTest, TheDpadStickAndFaceButtonsFillTheFramesNavigation) {
    struct Case {
        const char* what;
        std::vector<pf::InputEvent> events;
        UINavigation expected;
    };
    const auto nav = [](int x, int y, bool submit = false, bool cancel = false) {
        UINavigation n;
        n.moveX = x, n.moveY = y, n.submit = submit, n.cancel = cancel;
        return n;
    };
    // Raw share 0.8 with the default zone, well past the 0.5 that counts as a flick.
    const int flick = StickRaw(0.75f);
    const Case cases[] = {
        {"D-pad up is y up", {ButtonEvent(pf::PadButton::DpadUp, true)}, nav(0, 1)},
        {"D-pad down", {ButtonEvent(pf::PadButton::DpadDown, true)}, nav(0, -1)},
        {"D-pad left", {ButtonEvent(pf::PadButton::DpadLeft, true)}, nav(-1, 0)},
        {"D-pad right", {ButtonEvent(pf::PadButton::DpadRight, true)}, nav(1, 0)},
        {"stick flicked up (SDL's y down)", {AxisEvent(pf::PadAxis::LeftY, -flick)}, nav(0, 1)},
        {"stick flicked right", {AxisEvent(pf::PadAxis::LeftX, flick)}, nav(1, 0)},
        {"stick nudged, not flicked", {AxisEvent(pf::PadAxis::LeftX, StickRaw(0.45f))}, nav(0, 0)},
        {"A submits", {ButtonEvent(pf::PadButton::A, true)}, nav(0, 0, true)},
        {"B cancels", {ButtonEvent(pf::PadButton::B, true)}, nav(0, 0, false, true)},
        {"the right stick does not navigate", {AxisEvent(pf::PadAxis::RightX, flick)}, nav(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new system for each case, so no held button or running repeat carries over from the
        // one before.
        InputSystem fresh;
        fresh.gamepads().Add(kPad, "Test Pad");
        engine.time().unscaledDeltaTime = 0.02f;
        fresh.NewFrame();
        for (const pf::InputEvent& e : c.events) fresh.HandleEvent(e);
        const UINavigation& got = fresh.navigation();
        EXPECT_EQ(got.moveX, c.expected.moveX);
        EXPECT_EQ(got.moveY, c.expected.moveY);
        EXPECT_EQ(got.submit, c.expected.submit);
        EXPECT_EQ(got.cancel, c.expected.cancel);
        fresh.NewFrame();
        // Only 0.02 has passed, far short of the 0.4 first delay, so a step here could not be a
        // repeat.
        EXPECT_FALSE(fresh.navigation().any());  // once, not every frame it is held
    }
}

TEST_F(GamepadInputTest, AHeldDirectionRepeatsOnTheFrameClock) {
    // dt 0.045: held from frame 0, the repeats due at 0.4, 0.52 and 0.64 come on
    // frames 9 (0.405), 12 (0.54) and 15 (0.675).
    std::vector<int> steps;
    // The press frame's own time does not count towards the delay; if it did, the first repeat
    // would fall on frame 8 (9 x 0.045 = 0.405).
    Frame({ButtonEvent(pf::PadButton::DpadDown, true)}, 0.045f);
    EXPECT_EQ(input.navigation().moveY, -1);
    for (int frame = 1; frame <= 15; ++frame) {
        Frame({}, 0.045f);
        if (input.navigation().moveY == -1) steps.push_back(frame);
    }
    EXPECT_EQ(steps, (std::vector<int>{9, 12, 15}));
    // The stick's flick hysteresis (readings past the dead zone): back to 0.45
    // keeps the direction held (no step), below 0.4 lets go, past 0.5 again steps.
    Frame({ButtonEvent(pf::PadButton::DpadDown, false)});
    const int readings[] = {StickRaw(0.75f), StickRaw(0.45f), StickRaw(0.3f), StickRaw(0.6f)};
    // Both middle readings give 0, but for different reasons: at 0.45 the direction is still held,
    // at 0.3 it is let go. The last step shows that it was, since these few frames of 0.02 are too
    // short for a repeat.
    const int expected[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        Frame({AxisEvent(pf::PadAxis::LeftX, readings[i])});
        EXPECT_EQ(input.navigation().moveX, expected[i]) << i;
    }
}
