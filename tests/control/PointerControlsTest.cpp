// Mouse look, crosshair and weapon wheel: the look clamp without overshoot, the
// pause, the crosshair's place, one wheel attempt a frame.
#include <gtest/gtest.h>

#include <memory>

#include "platform/fps/FPPause.h"
#include "control/MouseCross.h"
#include "control/MyMouseLook.h"
#include "control/SwitchWeaponWithMousWheel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPCrosshair.h"
#include "platform/fps/FPEventBus.h"
#include "platform/fps/FPHud.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Texture.h"
#include "tests/input/InputEvents.h"

using pf::test::Motion;
using pf::test::Wheel;

namespace {

// Runs the mouse look, the crosshair and the weapon wheel on a bare engine, without the player
// rig. Each test puts the component on an object of its own, and Frame carries the events through
// the input system into one engine step, after which the test reads the rotation, the HUD draws or
// the bus calls. The pause is global state shared by all of them, so a test that sets it must
// clear it again.
struct PointerControlsTest : ::testing::Test {
    void SetUp() override {
        pf::Log::SetEcho(false);
        // Odd on purpose: centring a 32 pixel crosshair gives 624.5 and 344.5, so the rounding
        // shows.
        input.SetScreenSize(1281, 721);
    }
    void Frame(const std::vector<pf::InputEvent>& events = {}) {
        // The order matters: a new input frame first, then its events, then the step in which the
        // components read them.
        input.NewFrame();
        for (const pf::InputEvent& e : events) input.HandleEvent(e);
        engine.Step(0.02f);
    }
    // One frame of pointer motion in window pixels (y down, as SDL reports it).
    void Move(int dx, int dy) { Frame({Motion(640, 360, dx, dy)}); }
    // Declared before the engine and so destroyed after it: the input system outlives the
    // components that read it.
    pf::InputSystem input;
    pf::Engine engine;
};

TEST_F(PointerControlsTest, LookStopsAtTheClampAndTurnsBackAtOnce) {
    auto* look = engine.CreateObject("head")->AddComponent<MyMouseLook>();
    Frame();
    // Ten pixels are 15 degrees, so the limit of -60 is reached after four frames and the other 26
    // push against it.
    for (int i = 0; i < 30; ++i) Move(0, -10);  // "Mouse Y" +1 a frame: 15 degrees up
    EXPECT_NEAR(look->transform().localEulerAngles().x, 300.0f, 1e-3f);  // -60: looking up
    // Had the stored angle run on to -450 and been clamped only for display, this step would still
    // show -60. Getting -45 means the sum itself is clamped.
    Move(0, 10);
    EXPECT_NEAR(look->transform().localEulerAngles().x, 315.0f, 1e-3f);  // -45 at once
    for (int i = 0; i < 30; ++i) Move(0, 10);
    EXPECT_NEAR(look->transform().localEulerAngles().x, 60.0f, 1e-3f);
    // The horizontal angle has no limit.
    for (int i = 0; i < 30; ++i) Move(10, 0);
    // 30 frames of 15 degrees are 450, which reads as 90.
    EXPECT_NEAR(look->transform().localEulerAngles().y, std::fmod(30.0f * 15.0f, 360.0f), 1e-2f);
}

TEST_F(PointerControlsTest, EachAxesSettingTurnsOnlyItsAxes) {
    struct Case {
        MyMouseLook::RotationAxes axes;
        glm::vec2 expected;  // local x, y after one frame of (+1, +1)
    };
    // 15 degrees up is -15, which the Euler angles report as 345.
    const Case cases[] = {{MyMouseLook::RotationAxes::MouseXAndY, {345.0f, 15.0f}},
                          {MyMouseLook::RotationAxes::MouseX, {0.0f, 15.0f}},
                          {MyMouseLook::RotationAxes::MouseY, {345.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.axes));
        auto* look = engine.CreateObject("head")->AddComponent<MyMouseLook>(
            [&](MyMouseLook& m) { m.axes = c.axes; });
        Frame();
        Move(10, -10);
        glm::vec3 e = look->transform().localEulerAngles();
        EXPECT_NEAR(e.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(e.y, c.expected.y, 1e-3f);
        engine.Destroy(look->gameObject());
    }
}

TEST_F(PointerControlsTest, APausedGameNeitherTurnsNorDrawsTheCrosshair) {
    auto cross = std::make_shared<pf::Texture>(pf::MakeCrosshair());
    auto* look = engine.CreateObject("head")->AddComponent<MyMouseLook>();
    engine.CreateObject("hud")->AddComponent<MouseCross>([&](MouseCross& m) { m.normalCrosshairTexture = cross; });
    Frame();
    pf::FPPause::Set(true);
    Move(10, -10);
    EXPECT_EQ(look->transform().localRotation, glm::quat(1, 0, 0, 0));
    // The unpaused frame before this one did draw, so an empty list also shows that it holds only
    // the latest frame's draws.
    EXPECT_TRUE(pf::FPHud::Draws().empty());
    pf::FPPause::Set(false);
    Frame();
    ASSERT_EQ(pf::FPHud::Draws().size(), 1u);
}

TEST_F(PointerControlsTest, TheCrosshairSitsInTheMiddleOnWholePixels) {
    auto cross = std::make_shared<pf::Texture>(pf::MakeCrosshair());
    ASSERT_EQ(cross->width(), 32);
    ASSERT_EQ(cross->height(), 32);
    engine.CreateObject("hud")->AddComponent<MouseCross>([&](MouseCross& m) { m.normalCrosshairTexture = cross; });
    Frame();
    ASSERT_EQ(pf::FPHud::Draws().size(), 1u);
    const pf::FPHudDraw& d = pf::FPHud::Draws()[0];
    EXPECT_EQ(d.texture, cross.get());
    EXPECT_EQ(d.depth, 0);
    EXPECT_EQ(glm::vec4(d.rect.x, d.rect.y, d.rect.width, d.rect.height), glm::vec4(624, 344, 32, 32));

    struct Case {
        int w, h, size;
        glm::vec2 at;
    };
    // Half pixels are cut towards zero: (33 - 32) / 2 gives 0, and (21 - 32) / 2 gives -5, not -6.
    // A texture larger than the screen gets a negative origin and hangs over on both sides.
    const Case cases[] = {{1280, 720, 32, {624, 344}}, {33, 33, 32, {0, 0}}, {20, 21, 32, {-6, -5}}};
    for (const Case& c : cases) {
        pf::FPRect r = MouseCross::CenteredRect(c.w, c.h, c.size, c.size);
        EXPECT_EQ(glm::vec2(r.x, r.y), c.at) << c.w << " x " << c.h;
    }
}

TEST_F(PointerControlsTest, TheWheelMakesOneAttemptAFrame) {
    struct Recorder : pf::FPEventHandler {
        int prev = 0, next = 0;
        void BindEvents(pf::FPEventBus& bus, const void* owner) override {
            // The comma expression counts the call and then returns true, so the attempt is
            // accepted.
            bus.SetPrevWeapon.Bind(owner, [this] { return ++prev, true; });
            bus.SetNextWeapon.Bind(owner, [this] { return ++next, true; });
        }
    } rec;
    pf::GameObject* player = engine.CreateObject("AdvancedPlayer");
    // The wheel sits on another object and is handed no bus, so it has to find this player by
    // itself; tag and bus are in place before it is created.
    player->tag = "Player";
    auto* bus = player->AddComponent<pf::FPEventBus>();
    bus->Register(&rec);
    engine.CreateObject("wheel")->AddComponent<SwitchWeaponWithMousWheel>();
    Frame();
    struct Case {
        std::vector<pf::InputEvent> events;
        int prev, next;
    };
    // The sign of the frame's total decides: 1 + 2 = 3 is one step to the next weapon, -3 is one
    // step back, and 2 - 2 = 0 asks for nothing.
    const Case cases[] = {
        {{Wheel(1)}, 0, 1},
        {{Wheel(5)}, 0, 1},            // however far it turned
        {{Wheel(1), Wheel(2)}, 0, 1},  // or how many times
        {{Wheel(-3)}, 1, 0},
        {{Wheel(2), Wheel(-2)}, 0, 0},  // back where it was: nothing
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        rec.prev = rec.next = 0;
        Frame(c.events);
        EXPECT_EQ(rec.prev, c.prev);
        EXPECT_EQ(rec.next, c.next);
    }
    bus->Unregister(&rec);
}

} // namespace
