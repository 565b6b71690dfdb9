// The player's input component on the real player: the game-state toggles and the
// pause, what still runs while paused, the cursor rules of pointer and touch play,
// the weapon keys, the zoom guard and tap-to-look.
#include "platform/input/InputBinding.h"
#include "platform/input/Key.h"

#include "platform/fps/FPPause.h"
#include "platform/render/CameraComponent.h"
#include "tests/fps/PlayerRig.h"

using namespace fps_test;
using pf::test::MouseButton;
using pf::test::Motion;

namespace {

// Feeds synthetic key, button and motion events to the rig's player and checks what comes of them
// on the event bus, the game state, the pause and the cursor. A test usually sends one frame of
// events and then reads the activities or values that frame left behind. Pause, time scale, cursor
// and held buttons carry over from frame to frame, so the table tests set or restore what they
// depend on for each case. Where the pause menu or the inventory would cover up the input's own
// answer, it is taken out first.
class PlayerInputTest : public PlayerRig {
protected:
    bool paused() const { return pf::FPPause::Get(); }
};

// The Pause key works in two halves: the press flips the pause at once, the release moves the game
// state and sets the pause that goes with it. Pressed in INVENTY it therefore runs the game for a
// moment, and the release lands in CONFIG, paused again.
TEST_F(PlayerInputTest, PauseAndInventryMoveTheGameStateAndThePause) {
    enum Act { PauseDown, PauseUp, InventryTap };
    struct Step {
        Act act;
        GAME_STATE state;
        bool paused;
    };
    struct Sequence {
        const char* what;
        std::vector<Step> steps;
    };
    // Each sequence ends in GAMEPLAY and unpaused, which is where the next one has to start; a new
    // sequence must do the same.
    const Sequence sequences[] = {
        {"Pause and again",
         {{PauseDown, GAME_STATE::GAMEPLAY, true},
          {PauseUp, GAME_STATE::CONFIG, true},
          {PauseDown, GAME_STATE::CONFIG, false},  // gameplay runs until the release
          {PauseUp, GAME_STATE::GAMEPLAY, false}}},
        {"Inventry in CONFIG, Pause in INVENTY",
         {{PauseDown, GAME_STATE::GAMEPLAY, true},
          {PauseUp, GAME_STATE::CONFIG, true},
          {InventryTap, GAME_STATE::INVENTY, true},
          {PauseDown, GAME_STATE::INVENTY, false},
          {PauseUp, GAME_STATE::CONFIG, true},
          {PauseDown, GAME_STATE::CONFIG, false},
          {PauseUp, GAME_STATE::GAMEPLAY, false}}},
        {"Inventry and again", {{InventryTap, GAME_STATE::INVENTY, true}, {InventryTap, GAME_STATE::GAMEPLAY, false}}},
    };
    for (const Sequence& seq : sequences) {
        SCOPED_TRACE(seq.what);
        // Half speed instead of 1, so that a resume which merely wrote 1 would not pass for one
        // that brings the old scale back.
        pf::Time::setTimeScale(0.5f);
        int i = 0;
        for (const Step& s : seq.steps) {
            SCOPED_TRACE(i++);
            if (s.act == PauseDown) Press(pf::Key::P);
            if (s.act == PauseUp) Release(pf::Key::P);
            if (s.act == InventryTap) Frame({KeyEvent(pf::Key::I, true), KeyEvent(pf::Key::I, false)});
            EXPECT_EQ(state(), s.state);
            EXPECT_EQ(paused(), s.paused);
            EXPECT_EQ(bus().Pause.Get(), s.paused);
            EXPECT_FLOAT_EQ(pf::Time::timeScale(), s.paused ? 0.0f : 0.5f);
        }
        // Paused once more and let go, the game's own scale comes back.
        pf::FPPause::Set(true);
        pf::FPPause::Set(false);
        EXPECT_FLOAT_EQ(pf::Time::timeScale(), 0.5f);
    }
}

TEST_F(PlayerInputTest, WhilePausedOnlyTheTogglesAndTheCursorRun) {
    BusRecorder rec;
    bus().Register(&rec);
    // Starts locked, or the check that the pause frees the pointer would hold without anything
    // happening.
    input.setCursorLocked(true);
    Tap(pf::Key::P);
    ASSERT_TRUE(paused());
    EXPECT_FALSE(input.cursorLocked());  // a paused game frees the pointer
    // Movement, run, a weapon slot, next weapon and clear weapon, all pressed during the pause and
    // not released afterwards. The last part of the test relies on W and Shift still being down.
    Frame({KeyEvent(pf::Key::W, true), KeyEvent(pf::Key::LeftShift, true), KeyEvent(pf::Key::Digit2, true),
           KeyEvent(pf::Key::PageUp, true), KeyEvent(pf::Key::Backspace, true)});
    Frame({KeyEvent(pf::Key::Return, true), KeyEvent(pf::Key::Return, false)});
    EXPECT_FALSE(input.cursorLocked());  // no Accept toggle while the cursor is forced
    EXPECT_EQ(bus().InputMoveVector.Get(), glm::vec2(0.0f));
    EXPECT_FALSE(bus().Run.Active());
    EXPECT_TRUE(rec.setWeapon.empty());
    EXPECT_EQ(rec.next, 0);
    Frame({KeyEvent(pf::Key::I, true), KeyEvent(pf::Key::I, false)});
    EXPECT_EQ(state(), GAME_STATE::INVENTY);
    Frame({KeyEvent(pf::Key::I, true), KeyEvent(pf::Key::I, false)});
    ASSERT_FALSE(paused());
    Frame();  // held keys act again
    // No new press was sent, so a move of (0, 1) shows that movement follows the held key and not
    // the moment it went down.
    EXPECT_EQ(bus().InputMoveVector.Get(), glm::vec2(0.0f, 1.0f));
    EXPECT_TRUE(bus().Run.Active());
    // The recorder is a local while the bus belongs to the rig, so it has to come off before the
    // test returns.
    bus().Unregister(&rec);
}

TEST_F(PlayerInputTest, HeldButtonsDriveTheirActivities) {
    struct Case {
        pf::Key key;
        // A pointer to member, so that the static table can name an activity and the loop can look
        // it up on the live bus.
        pf::FPActivity pf::FPEventBus::*activity;
    };
    const Case cases[] = {{pf::Key::LeftShift, &pf::FPEventBus::Run},
                          {pf::Key::C, &pf::FPEventBus::Crouch},
                          {pf::Key::Space, &pf::FPEventBus::Jump}};
    for (const Case& c : cases) {
        pf::FPActivity& a = bus().*c.activity;
        SCOPED_TRACE(a.name());
        // Gives the player time to settle, so that no case begins in the motion the one before it
        // left behind.
        Frames(30);  // standing still on the floor
        Press(c.key);
        EXPECT_TRUE(a.Active());
        Release(c.key);
        EXPECT_FALSE(a.Active());
    }
    // Interact lasts the frame of its press; Reload starts on its press.
    Press(pf::Key::F);
    EXPECT_TRUE(bus().Interact.Active());
    // F is still down here: Interact ends by itself after its frame, without waiting for the
    // release.
    Frame();
    EXPECT_FALSE(bus().Interact.Active());
    Tap(pf::Key::R);
    EXPECT_TRUE(bus().Reload.Active());
    Frame({KeyEvent(pf::Key::D, true), KeyEvent(pf::Key::S, true)});
    // x is right and y is forward. The two axes are set separately and not normalized, so a
    // diagonal has length 1.41, not 1.
    EXPECT_EQ(bus().InputMoveVector.Get(), glm::vec2(1.0f, -1.0f));
}

TEST_F(PlayerInputTest, CursorRulesOfPointerAndTouchPlay) {
    const pf::FPRect zone{0, 0, 200, 100};
    struct Case {
        const char* what;
        bool touch;
        bool startLocked;
        bool holdButton;
        glm::ivec2 pointer;  // window pixels, top left
        pf::Key accept;
        bool timeStopped;
        bool locked;
    };
    const pf::Key none = pf::Key::Unknown;
    // Where a change is expected the cursor starts in the opposite state, and where none is
    // expected it starts in the state it must keep.
    const Case cases[] = {
        {"pointer: a press outside the zones locks", false, false, true, {640, 360}, none, false, true},
        {"pointer: a press in a zone frees", false, true, true, {100, 50}, none, false, false},
        {"pointer: the zone's far edge is outside it", false, false, true, {200, 50}, none, false, true},
        {"pointer: nothing held, nothing changes", false, true, false, {100, 50}, none, false, true},
        {"pointer: Accept1 inverts", false, true, false, {640, 360}, pf::Key::Return, false, false},
        {"pointer: Accept2 inverts", false, false, false, {640, 360}, pf::Key::KeypadEnter, false, true},
        {"pointer: stopped time frees, press or not", false, true, true, {640, 360}, none, true, false},
        {"touch: a press outside never locks", true, false, true, {640, 360}, none, false, false},
        {"touch: a press outside never frees", true, true, true, {640, 360}, none, false, true},
        {"touch: a press in a zone still frees", true, true, true, {100, 50}, none, false, false},
        {"touch: Accept does nothing", true, true, false, {640, 360}, pf::Key::Return, false, true},
        {"touch: stopped time leaves it", true, true, false, {640, 360}, none, true, true},
    };
    fpInput().MouseCursorZones = {zone};
    // The menu settles the cursor at the end of the frame and would overwrite the result of the
    // rules tested here.
    WithoutPauseMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.SetForceTouch(c.touch);
        // Start has already run by the time the loop switches between pointer and touch, so the
        // flag has to follow by hand.
        fpInput()._UselockCursor = !c.touch;  // what Start decides for the device
        pf::FPPause::Set(c.timeStopped);
        input.setCursorLocked(c.startLocked);
        // The motion goes in first and in every case, so the pointer is in place for the zone test
        // even when no button is pressed.
        std::vector<pf::InputEvent> events = {Motion(c.pointer.x, c.pointer.y, 0, 0)};
        if (c.holdButton) events.push_back(MouseButton(pf::kPointerLeft, true, c.pointer.x, c.pointer.y));
        if (c.accept != none) events.insert(events.end(), {KeyEvent(c.accept, true), KeyEvent(c.accept, false)});
        Frame(events);
        EXPECT_EQ(input.cursorLocked(), c.locked);
        EXPECT_EQ(fpInput().MousePos(), glm::vec2(c.pointer));
        // The pause is global and the button is still down: both are undone here, so that the next
        // case begins unpaused and its press counts as a new one.
        pf::FPPause::Set(false);
        fpInput()._UselockCursor = false;  // let the release frame leave the cursor alone
        Frame({MouseButton(pf::kPointerLeft, false, c.pointer.x, c.pointer.y)});
    }
}

TEST_F(PlayerInputTest, WeaponKeysAskForTheirSlots) {
    bus().Unregister(&inventory());  // its rules would refuse most slots before we see them
    BusRecorder rec;
    bus().Register(&rec);
    struct Case {
        std::vector<pf::Key> keys;  // pressed and released in one frame
        std::vector<int> setWeapon;
        int prev, next;
    };
    // Slot 0 means no weapon, as Backspace and Q show, which leaves 10 for the 0 key.
    const Case cases[] = {
        {{pf::Key::Digit1}, {1}, 0, 0},
        {{pf::Key::Digit5}, {5}, 0, 0},
        {{pf::Key::Digit9}, {9}, 0, 0},
        {{pf::Key::Digit0}, {10}, 0, 0},
        {{pf::Key::Digit3, pf::Key::Digit1}, {1, 3}, 0, 0},  // tested 1 to 9, then 0
        {{pf::Key::Backspace}, {0}, 0, 0},               // ClearWeapon
        {{pf::Key::Q}, {0}, 0, 0},                       // DropItem, on its release
        {{pf::Key::PageDown}, {}, 1, 0},
        {{pf::Key::PageUp}, {}, 0, 1},
        {{pf::Key::Keypad1}, {}, 0, 0},  // only the main row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << pf::InputBinding::Key(c.keys[0]).Text());
        rec.setWeapon.clear();
        rec.prev = rec.next = 0;
        std::vector<pf::InputEvent> events;
        // All presses go in before the first release and in list order. That 3 then 1 still
        // arrives as {1, 3} shows that the slots are tested in a fixed order, not in the order of
        // the events.
        for (pf::Key k : c.keys) events.push_back(KeyEvent(k, true));
        for (pf::Key k : c.keys) events.push_back(KeyEvent(k, false));
        Frame(events);
        EXPECT_EQ(rec.setWeapon, c.setWeapon);
        EXPECT_EQ(rec.prev, c.prev);
        EXPECT_EQ(rec.next, c.next);
    }
    bus().Unregister(&rec);
}

TEST_F(PlayerInputTest, TheWeaponKeysSwitchTheRealInventory) {
    Tap(pf::Key::Digit2);
    // A switch takes time to finish, so the current weapon is read only after half a second.
    Seconds(0.5f);
    EXPECT_EQ(inventory().CurrentWeaponID(), 2);
    Tap(pf::Key::PageDown);
    Seconds(0.5f);
    EXPECT_EQ(inventory().CurrentWeaponID(), 1);
    Tap(pf::Key::PageDown);  // the start of the list
    // Checked right after the tap: a switch that had begun would show as active. The list does not
    // wrap around from its first weapon to its last.
    EXPECT_FALSE(bus().SetWeapon.Active());
}

TEST_F(PlayerInputTest, ZoomIsLeftAloneWhileTheHandBlockIsHeld) {
    const pf::InputEvent hold = MouseButton(pf::kPointerRight, true, 640, 360);
    const pf::InputEvent let = MouseButton(pf::kPointerRight, false, 640, 360);
    Frame({hold});
    EXPECT_TRUE(bus().Zoom.Active());  // the claws zoom
    Frame({let});
    EXPECT_FALSE(bus().Zoom.Active());

    Wield(2);
    Frame({hold});
    EXPECT_FALSE(bus().Zoom.Active());
    Frame({let});
    // Started directly on the bus, since the button cannot do it with the block in hand. The
    // button is up during the next three frames, which with the claws would end the zoom.
    ASSERT_TRUE(bus().Zoom.TryStart());
    Frames(3);
    EXPECT_TRUE(bus().Zoom.Active());  // nor is a running zoom stopped
}

TEST_F(PlayerInputTest, AFreeCursorInPointerPlayNeitherStartsNorStopsTheAttack) {
    WithoutPauseMenu();
    fpInput().MouseCursorZones = {{0, 0, 200, 200}};
    Frame({Motion(100, 100, 0, 0), MouseButton(pf::kPointerLeft, true, 100, 100)});
    EXPECT_FALSE(input.cursorLocked());
    EXPECT_FALSE(bus().Attack.Active());
    Frame({MouseButton(pf::kPointerLeft, false, 100, 100), Motion(640, 360, 540, 260)});
    // One frame both locks the cursor and starts the attack, so the cursor rule has to run before
    // the attack looks at the lock.
    Frame({MouseButton(pf::kPointerLeft, true, 640, 360)});
    ASSERT_TRUE(input.cursorLocked());
    EXPECT_TRUE(bus().Attack.Active());
    // Freed (Accept) in the frame the button comes up: the attack runs on.
    Frame({MouseButton(pf::kPointerLeft, false, 640, 360), KeyEvent(pf::Key::Return, true),
           KeyEvent(pf::Key::Return, false)});
    EXPECT_FALSE(input.cursorLocked());
    // The same order at work: the cursor is already free when the attack is handled, so the
    // release is not acted on.
    EXPECT_TRUE(bus().Attack.Active());
}

// The player as the play scene has it, pause menu included: in pointer play the
// frame ends with the cursor held whatever the input did, and free while a window
// of the game is open or the menu is.
TEST_F(PlayerInputTest, ThePlayersPauseMenuHoldsTheCursorInPlayAndFreesItForTheWindows) {
    struct Case {
        const char* what;
        GAME_STATE state;
        std::vector<pf::InputEvent> events;
        bool locked;
    };
    // Escape stays last: nothing in the loop closes the menu again, and a case after it would
    // start with the menu open.
    const Case cases[] = {
        {"play", GAME_STATE::GAMEPLAY, {}, true},
        {"play, Return pressed", GAME_STATE::GAMEPLAY, {KeyEvent(pf::Key::Return, true), KeyEvent(pf::Key::Return, false)}, true},
        {"inventory", GAME_STATE::INVENTY, {}, false},
        {"settings", GAME_STATE::CONFIG, {}, false},
        {"play, Escape: the pause menu", GAME_STATE::GAMEPLAY, {KeyEvent(pf::Key::Escape, true)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        G_GameState::Instance()._GAME_STATE = c.state;
        // Starts from the wrong state, so a frame that leaves the cursor untouched fails.
        input.setCursorLocked(!c.locked);
        Frame(c.events);
        EXPECT_EQ(input.cursorLocked(), c.locked);
        EXPECT_EQ(input.cursorVisible(), !c.locked);
    }
}

TEST(PlayerInputPitch, TapToLookPitchComesFromTheEulerX) {
    // Angles above 90 have 360 taken off: 300 gives -60 and 90.5 gives -269.5, while 90 itself
    // stays as it is.
    const std::pair<float, float> cases[] = {{300, -60}, {90, 90}, {90.5f, -269.5f}, {0, 0}, {45, 45}, {359, -1}};
    for (auto [x, pitch] : cases) EXPECT_FLOAT_EQ(vp_FPInput::PitchFromEulerX(x), pitch) << x;
}

class TouchPlayerInputTest : public PlayerRig {
protected:
    void SetUp() override {
        // Has to come before the rig is built, because the player decides between touch and
        // pointer play when it starts.
        input.SetForceTouch(true);
        PlayerRig::SetUp();
    }
};

TEST_F(TouchPlayerInputTest, TouchPlayNeverTakesTheCursor) { EXPECT_FALSE(fpInput()._UselockCursor); }

TEST_F(PlayerInputTest, PointerPlayTakesTheCursor) { EXPECT_TRUE(fpInput()._UselockCursor); }

TEST_F(TouchPlayerInputTest, ATapTurnsTheCameraToThePointAndAMovedOneDoesNot) {
    const int x = 900, y = 150;  // in the look area, above the middle
    auto* lens = cameraObject().GetComponent<pf::CameraComponent>();
    // The event's y counts down from the top and the camera's counts up from the bottom, hence 720
    // - 150 = 570. The ray is taken before the tap, while the camera still has its old direction.
    const pf::Ray ray = lens->ScreenPointToRay({float(x), float(720 - y)});
    Frame({Motion(x, y, 0, 0), MouseButton(pf::kPointerLeft, true, x, y)});
    Frame({MouseButton(pf::kPointerLeft, false, x, y)});
    EXPECT_TRUE(pf::Log::Contains("LookAt"));
    Frames(5);  // the framework camera keeps the new direction
    const glm::vec3 forward = cameraObject().transform().forward();
    // 0.9999 allows about 0.8 degrees of error.
    EXPECT_GT(glm::dot(forward, ray.direction), 0.9999f);
    EXPECT_LT(camera().Pitch, 0.0f);
    // The ray's y is the sine of its elevation, and pitch is negative when looking up, hence the
    // minus sign.
    EXPECT_NEAR(camera().Pitch, -glm::degrees(std::asin(ray.direction.y)), 0.05f);

    // The first tap's line would otherwise still be in the log and fail the check below.
    pf::Log::Clear();
    Frame({MouseButton(pf::kPointerLeft, true, x, y)});
    // A single pixel of motion with the button down is enough to make it a drag instead of a tap.
    Frame({Motion(x + 1, y, 1, 0)});
    Frame({MouseButton(pf::kPointerLeft, false, x + 1, y)});
    Frames(2);
    EXPECT_FALSE(pf::Log::Contains("LookAt"));
    // Looser than above, about 2.6 degrees, which leaves room for the drag itself to turn the view
    // a little.
    EXPECT_GT(glm::dot(cameraObject().transform().forward(), forward), 0.999f);
}

} // namespace
