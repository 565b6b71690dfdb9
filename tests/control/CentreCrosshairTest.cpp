// Touch play in centre-crosshair mode and "Place": the look area's tap, hold and
// drag, the rule that picks the weapon for a place or a strike, and both on the real
// player; and the player's input following the switch between pointer and touch play.
#include "control/CentreTouchGesture.h"
#include "control/PlaceAndStrike.h"
#include "flow/config/TouchLayoutSettings.h"
#include "platform/input/InputMap.h"
#include "platform/input/Key.h"
#include "platform/store/KeyValueStore.h"
#include "tests/fps/PlayerRig.h"

using namespace fps_test;
using pf::test::Finger;
using pf::test::Motion;
using pf::test::MouseButton;

namespace {

TEST(CentreTouchGesture, TapsHoldsAndDragsAtAFixedFrameTime) {
    // One letter a frame: d lands, h rests, m moves 5 px, u lifts, t lands and
    // lifts in one frame, . nothing. Expected per frame: T tap, S strike, - neither.
    struct Case {
        const char* what;
        const char* frames;
        const char* expect;
    };
    const Case cases[] = {
        {"a quick tap", "dhu.", "--T-"},
        {"a tap inside one frame", "t.", "T-"},
        {"just under the hold time", "dhhhhhhhhhhhhhu", "--------------T"},  // 14 frames of 0.02 after landing
        {"a hold strikes until the lift", "dhhhhhhhhhhhhhhhhhu.", "---------------SSS--"},
        {"two small wobbles stay a tap", "dmmu", "---T"},
        {"a drag is neither", "dmmmhhhhhhhhhhhhhhhhu", "---------------------"},
        {"a hold may turn the view", "dhhhhhhhhhhhhhhhmmmhu", "---------------SSSSS-"},
        {"again after a drag", "dmmmu.dhu", "--------T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CentreTouchGesture g;
        std::string got;
        bool down = false;
        for (const char* p = c.frames; *p; ++p) {
            CentreTouchGesture::Frame f;
            f.dt = 0.02f;
            f.pressed = *p == 'd' || *p == 't';
            f.released = *p == 'u' || *p == 't';
            if (*p == 'd') down = true;
            if (f.released) down = false;
            f.held = down;
            if (*p == 'm') f.drag = glm::vec2(3.0f, 4.0f);
            const CentreTouchGesture::Result r = g.Next(f);
            got += r.tap ? 'T' : r.strike ? 'S' : '-';
        }
        EXPECT_EQ(got, c.expect);
    }
}

TEST(PlaceAndStrikeRule, PicksTheBlockToPlaceAndTheClawsToStrike) {
    using W = PlaceAndStrike::Weapons;
    struct Case {
        const char* what;
        bool place, strike;
        W w;  // current, target, switching, block, claws
        int switchTo;
        bool attack;
        bool pendingAfter;
    };
    const Case cases[] = {
        {"place with the block out: one swing", true, false, {2, 2, false, 2, 1}, 0, true, false},
        {"place with the claws out: take the block", true, false, {1, 1, false, 2, 1}, 2, false, true},
        {"place empty-handed: take the block", true, false, {0, 0, false, 2, 1}, 2, false, true},
        {"place while switching to the block: wait", true, false, {0, 2, true, 2, 1}, 0, false, true},
        {"place while switching elsewhere: ask again", true, false, {0, 1, true, 2, 1}, 2, false, true},
        {"place with no block: lapses", true, false, {1, 1, false, 0, 1}, 0, false, false},
        {"place goes before a strike", true, true, {1, 1, false, 2, 1}, 2, false, true},
        {"strike with the claws out", false, true, {1, 1, false, 2, 1}, 0, true, false},
        {"strike with the block out: claws back", false, true, {2, 2, false, 2, 1}, 1, false, false},
        {"strike while the claws come", false, true, {0, 1, true, 2, 1}, 0, false, false},
        {"strike with no claws", false, true, {2, 2, false, 2, 0}, 0, false, false},
        {"nothing asked", false, false, {2, 2, false, 2, 1}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceAndStrike rule;
        if (c.place) rule.RequestPlace();
        const PlaceAndStrike::Step s = rule.Next(c.w, c.strike);
        EXPECT_EQ(s.switchTo, c.switchTo);
        EXPECT_EQ(s.attack, c.attack);
        EXPECT_EQ(rule.placePending(), c.pendingAfter);
    }
}

// The real player in touch play (forced, so the mouse could work it too) with
// centre-crosshair mode on; the fingers come from a touch device.
class CentreCrosshairTest : public PlayerRig {
protected:
    void SetUp() override {
        input.SetForceTouch(true);
        PlayerRig::SetUp();
        fpInput().SetCentreCrosshair(true);
    }
    pf::InputEvent Down(glm::vec2 p) { return Finger(pf::FingerPhase::Down, 1, p.x, p.y, 1280, 720); }
    pf::InputEvent Move(glm::vec2 p) { return Finger(pf::FingerPhase::Move, 1, p.x, p.y, 1280, 720); }
    pf::InputEvent Up(glm::vec2 p) { return Finger(pf::FingerPhase::Up, 1, p.x, p.y, 1280, 720); }
    int Places() const { return pf::Log::Count("ApplyDamage"); }  // the held block's strike says so
    const glm::vec2 look{900.0f, 150.0f};  // in the look area, clear of the buttons
};

TEST_F(CentreCrosshairTest, ATapTakesTheBlockAndPlacesOnceWithoutTurningTheView) {
    const glm::vec3 forward = cameraObject().transform().forward();
    Frame({Down(look)});
    Frame({Up(look)});
    Seconds(1.5f);  // the switch, then one swing of the block
    EXPECT_EQ(inventory().CurrentWeaponID(), 2);
    EXPECT_EQ(Places(), 1);
    EXPECT_FALSE(pf::Log::Contains("LookAt"));
    EXPECT_GT(glm::dot(cameraObject().transform().forward(), forward), 0.9999f);
    // With the block in hand the next tap swings at once.
    Frame({Down(look)});
    Frame({Up(look)});
    Seconds(1.0f);
    EXPECT_EQ(Places(), 2);
    EXPECT_FALSE(bus().Attack.Active());
}

TEST_F(CentreCrosshairTest, AFingerRestingStrikesWithTheClawsUntilItLifts) {
    Wield(2);
    Frame({Down(look)});
    Seconds(0.2f);
    EXPECT_FALSE(bus().Attack.Active());  // not yet a hold
    Seconds(0.8f);                        // a hold: the claws come back, then swing
    EXPECT_EQ(inventory().CurrentWeaponID(), 1);
    EXPECT_TRUE(bus().Attack.Active());
    EXPECT_EQ(Places(), 0);
    Frame({Up(look)});
    Frame();
    EXPECT_FALSE(bus().Attack.Active());
    Seconds(1.0f);
    EXPECT_EQ(Places(), 0);  // a hold's lift is no tap
}

TEST_F(CentreCrosshairTest, ADragTurnsTheViewAndNeitherPlacesNorStrikes) {
    const float yaw = camera().Yaw();
    Frame({Down(look)});
    for (int i = 1; i <= 5; ++i) Frame({Move(look + glm::vec2(20.0f * float(i), 0.0f))});
    Seconds(0.5f);
    Frame({Up(look + glm::vec2(100.0f, 0.0f))});
    Seconds(1.0f);
    EXPECT_NE(camera().Yaw(), yaw);
    EXPECT_EQ(inventory().CurrentWeaponID(), 1);
    EXPECT_EQ(Places(), 0);
    EXPECT_FALSE(bus().Attack.Active());
}

TEST_F(CentreCrosshairTest, PlaceFromAKeyTakesTheSamePath) {
    fpInput().SetCentreCrosshair(false);
    pf::InputMap map = input.map();
    map.SetButton("Place", pf::InputBinding::Key(pf::Key(pf::Key::G)));
    input.SetMap(map);
    Tap(pf::Key::G);
    Seconds(1.5f);
    EXPECT_EQ(inventory().CurrentWeaponID(), 2);
    EXPECT_EQ(Places(), 1);
    // Without centre mode a tap on the look area turns the view again.
    Frame({Down(look)});
    Frame({Up(look)});
    EXPECT_TRUE(pf::Log::Contains("LookAt"));
}

class TouchSwitchPlayerTest : public PlayerRig {};

TEST_F(TouchSwitchPlayerTest, ThePlayerFollowsTheSwitchBetweenPointerAndTouchPlay) {
    WithoutPauseMenu();  // the input's own rules, which the menu's late rule covers in play
    ASSERT_TRUE(fpInput()._UselockCursor);
    Frame({Motion(640, 360, 0, 0), MouseButton(pf::kPointerLeft, true, 640, 360)});
    ASSERT_TRUE(input.cursorLocked());  // pointer play as ever: a click takes the cursor
    Frame({MouseButton(pf::kPointerLeft, false, 640, 360)});
    // A finger: touch play, and the cursor goes free.
    Frame({Finger(pf::FingerPhase::Down, 1, 900, 150, 1280, 720)});
    EXPECT_FALSE(fpInput()._UselockCursor);
    EXPECT_FALSE(input.cursorLocked());
    Frame({Finger(pf::FingerPhase::Up, 1, 900, 150, 1280, 720)});
    EXPECT_TRUE(pf::Log::Contains("LookAt"));  // the tap turned the view, as touch play does
    // The mouse again: pointer play; the next click takes the cursor again.
    Frame({Motion(600, 300, -40, -60)});
    EXPECT_TRUE(fpInput()._UselockCursor);
    EXPECT_FALSE(input.cursorLocked());
    Frame({MouseButton(pf::kPointerLeft, true, 600, 300)});
    EXPECT_TRUE(input.cursorLocked());
    EXPECT_TRUE(bus().Attack.Active());
}

TEST_F(TouchSwitchPlayerTest, TheLayoutEditorHidesTheSettingsAndBringsThemBack) {
    Tap(pf::Key::P);
    ASSERT_EQ(state(), GAME_STATE::CONFIG);
    ASSERT_TRUE(touch_layout::Enter());
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY);  // the window controller hides the settings
    Frame();
    EXPECT_TRUE(bus().Pause.Get());  // the world waits
    EXPECT_TRUE(touch_layout::Editing());
    EXPECT_FALSE(fpInput()._UselockCursor);  // the on-screen controls are out: touch play rules
    // Drag Jump somewhere, then "Done": saved to the settings, and the settings are back.
    const pf::TouchControls& tc = input.touchControls();
    const glm::vec2 jump = tc.FindButton("Jump")->anchor;
    Frame({Finger(pf::FingerPhase::Down, 1, jump.x, jump.y, 1280, 720)});
    Frame({Finger(pf::FingerPhase::Up, 1, jump.x - 150, jump.y - 100, 1280, 720)});
    const glm::vec2 done = tc.CommandCenter(pf::TouchControls::kDone);
    Frame({Finger(pf::FingerPhase::Down, 2, done.x, done.y, 1280, 720), Finger(pf::FingerPhase::Up, 2, done.x, done.y, 1280, 720)});
    Frame();
    EXPECT_FALSE(touch_layout::Editing());
    EXPECT_EQ(state(), GAME_STATE::CONFIG);
    EXPECT_TRUE(bus().Pause.Get());
    EXPECT_TRUE(pf::KeyValueStore::Default().HasKey("touch.layout.Jump.x"));

    // The pause key while editing ends the editor where the settings open.
    Tap(pf::Key::P);
    ASSERT_EQ(state(), GAME_STATE::GAMEPLAY);
    Tap(pf::Key::P);
    ASSERT_EQ(state(), GAME_STATE::CONFIG);
    ASSERT_TRUE(touch_layout::Enter());
    Tap(pf::Key::P);
    Frame();  // the editor notices the next frame
    EXPECT_EQ(state(), GAME_STATE::CONFIG);
    EXPECT_FALSE(touch_layout::Editing());
    touch_layout::Reset();
    EXPECT_FALSE(pf::KeyValueStore::Default().HasKey("touch.layout.Jump.x"));
}

} // namespace
