/*
 * Feeds made-up window events to InputSystem and checks what the game reads back: key and button
 * edges, pointer position and motion, axes, named buttons, quitting and the static Input facade.
 * NewFrame drops the edges and sums of the previous frame, HandleEvent adds to the new one, and
 * the queries read the result, so the tests keep that order. Tables of cases build a new system
 * for each case so that no held key carries over. The last test goes through SDL's own event queue
 * instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlEvent.h"
#include "tests/input/InputEvents.h"

using namespace pf;
using namespace pf::test;

namespace {

// The fixture's system also stands behind the static Input facade, as long as the test builds no
// other.
class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // The height matters for the pointer, whose y is flipped against it.
        input.SetScreenSize(800, 600);
    }
    // Adds to the running frame without starting a new one.
    void Feed(const std::vector<pf::InputEvent>& events) {
        for (const pf::InputEvent& e : events) input.HandleEvent(e);
    }
    // Starts the frame before feeding it; the other way round would wipe the edges the events have
    // just caused.
    void Frame(const std::vector<pf::InputEvent>& events = {}) {
        input.NewFrame();
        Feed(events);
    }
    InputSystem input;
};

} // namespace

// Edges record what happened during a frame, not just where it ended: a press and release in one
// frame gives both edges with the key up, so a quick tap is not lost.
TEST_F(InputSystemTest, KeyEdgesFollowTheFrameTheyHappenedIn) {
    const pf::InputEvent down = KeyEvent(pf::Key::Space, true), up = KeyEvent(pf::Key::Space, false);
    const pf::InputEvent repeat = KeyEvent(pf::Key::Space, true, true);
    struct Case {
        const char* what;
        std::vector<std::vector<pf::InputEvent>> frames;  // the checks read the last frame
        bool held, pressed, released;
    };
    const Case cases[] = {
        {"press", {{down}}, true, true, false},
        {"press and release in one frame", {{down, up}}, false, true, true},
        {"release, press again in one frame", {{down}, {up, down}}, true, true, true},
        {"held into the next frame", {{down}, {}}, true, false, false},
        {"released in a later frame", {{down}, {}, {up}}, false, false, true},
        {"key repeat is no new press", {{down}, {repeat, repeat}}, true, false, false},
        {"release without a press", {{up}}, false, false, false},
        {"edges gone a frame later", {{down, up}, {}}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new system for each case, so a key left down by one sequence cannot turn the next
        // press into no press.
        InputSystem fresh;
        for (const auto& frame : c.frames) {
            fresh.NewFrame();
            for (const pf::InputEvent& e : frame) fresh.HandleEvent(e);
        }
        EXPECT_EQ(fresh.GetKey(pf::Key::Space), c.held);
        EXPECT_EQ(fresh.GetKeyDown(pf::Key::Space), c.pressed);
        EXPECT_EQ(fresh.GetKeyUp(pf::Key::Space), c.released);
        // "Jump" is Space in the default map and reads the same edges.
        EXPECT_EQ(fresh.GetButton("Jump"), c.held);
        EXPECT_EQ(fresh.GetButtonDown("Jump"), c.pressed);
        EXPECT_EQ(fresh.GetButtonUp("Jump"), c.released);
        EXPECT_FALSE(fresh.GetKey(pf::Key::Return));
    }
}

// A button is held while either binding is, and reports a release as soon as one of them lifts, so
// held and released can be true in the same frame.
TEST_F(InputSystemTest, EitherBindingOfAButtonPressesIt) {
    Frame({KeyEvent(pf::Key::E, true)});
    EXPECT_TRUE(input.GetButtonDown("Inventry"));
    Frame({KeyEvent(pf::Key::I, true), KeyEvent(pf::Key::E, false)});
    EXPECT_TRUE(input.GetButton("Inventry"));    // I still holds it
    EXPECT_TRUE(input.GetButtonUp("Inventry"));  // E let go of it
    Frame({KeyEvent(pf::Key::I, false)});
    EXPECT_FALSE(input.GetButton("Inventry"));
}

// The event's button code is translated into the game's index: left is 0, right is 1 and middle is
// 2, the numbers the map uses too.
TEST_F(InputSystemTest, PointerButtonsMapToLeftRightMiddleAndToTheirButtons) {
    struct Case {
        Uint8 sdl;
        int ours;
        bool attack, zoom;
    };
    const Case cases[] = {
        {pf::kPointerLeft, 0, true, false},
        {pf::kPointerRight, 1, false, true},
        {pf::kPointerMiddle, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ours);
        InputSystem fresh;
        fresh.HandleEvent(MouseButton(c.sdl, true, 5, 5));
        // Looks at each index, so a press that also landed on a second button would show.
        for (int i = 0; i < InputSystem::kPointerButtons; ++i) {
            EXPECT_EQ(fresh.GetMouseButton(i), i == c.ours);
            EXPECT_EQ(fresh.GetMouseButtonDown(i), i == c.ours);
        }
        EXPECT_EQ(fresh.GetButton("Attack"), c.attack);
        EXPECT_EQ(fresh.GetButton("Zoom"), c.zoom);
        fresh.NewFrame();
        fresh.HandleEvent(MouseButton(c.sdl, false, 5, 5));
        EXPECT_FALSE(fresh.GetMouseButton(c.ours));
        EXPECT_TRUE(fresh.GetMouseButtonUp(c.ours));
    }
    // Numbers outside the range are answered with "not held".
    EXPECT_FALSE(input.GetMouseButton(3));
    EXPECT_FALSE(input.GetMouseButton(-1));
}

TEST_F(InputSystemTest, PointerPositionHasItsOriginAtTheBottomLeft) {
    Frame({Motion(10, 20, 0, 0)});
    // y is the screen height less the window's y: 600 - 20 = 580. The top row at y 0 therefore
    // gives 600, not 599.
    EXPECT_EQ(input.mousePosition(), glm::vec2(10, 580));
    Frame({MouseButton(pf::kPointerLeft, true, 799, 0)});
    EXPECT_EQ(input.mousePosition(), glm::vec2(799, 600));
    // The resize applies at once to the motion that follows it in the same frame: 400 - 20 = 380.
    Frame({Resized(1024, 400), Motion(10, 20, 0, 0)});
    EXPECT_EQ(input.screenWidth(), 1024);
    EXPECT_EQ(input.screenHeight(), 400);
    EXPECT_EQ(input.mousePosition(), glm::vec2(10, 380));
    EXPECT_EQ(Input::screenHeight(), 400);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 380));
}

TEST_F(InputSystemTest, PointerMotionAndWheelAreSummedPerFrameAsAxes) {
    // x adds up to 30 + 5 = 35 and y to -20 + 10 = -10, which becomes 10 once y points up. The
    // flipped wheel event counts backwards: 2 - 1 = 1.
    Frame({Motion(0, 0, 30, -20), Motion(0, 0, 5, 10), Wheel(2), Wheel(1, true)});
    EXPECT_EQ(input.mouseDelta(), glm::vec2(35, 10));  // y up
    // The axes are a tenth of the sums: 35 pixels give 3.5, one wheel step gives 0.1.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 3.5f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Y"), 1.0f);  // moved up by 10 overall
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse ScrollWheel"), 0.1f);  // 2 away, 1 flipped towards
    Frame({Wheel(-3)});
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse ScrollWheel"), -0.3f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(input.mouseDelta(), glm::vec2(0, 0));
}

TEST_F(InputSystemTest, MotionAtTheEndsOfAnIntTurnsIntoItsExactOpposite) {
    // A device (or a script) may report any whole number; the smallest int has no
    // int opposite, so flipping y must happen after it is a float.
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    Frame({Motion(0, 0, lo, lo)});
    EXPECT_EQ(input.mouseDelta(), glm::vec2(float(lo), -float(lo)));
    Frame({Motion(0, 0, hi, hi)});
    // As a float the largest int rounds up to 2147483648, the same size as the smallest one.
    EXPECT_EQ(input.mouseDelta(), glm::vec2(float(hi), -float(hi)));
}

TEST_F(InputSystemTest, KeyAxesReadMinusOneZeroOrOne) {
    struct Case {
        std::vector<pf::Key> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel out to 0. The arrow keys in the last case read 0 because the default
    // axes are bound to W, A, S and D.
    const Case cases[] = {
        {{}, 0, 0},
        {{pf::Key::D}, 1, 0},
        {{pf::Key::A}, -1, 0},
        {{pf::Key::A, pf::Key::D}, 0, 0},
        {{pf::Key::W}, 0, 1},
        {{pf::Key::S, pf::Key::A}, -1, -1},
        {{pf::Key::Up, pf::Key::Right}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.held));
        InputSystem fresh;
        for (pf::Key sc : c.held) fresh.HandleEvent(KeyEvent(sc, true));
        EXPECT_EQ(fresh.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(fresh.GetAxisRaw("Vertical"), c.vertical);
    }
}

// An unknown name is an error the first time it is asked for and silent after that, so a query
// made each frame cannot flood the log.
TEST_F(InputSystemTest, UnknownNamesLogOnceAndReadAsNothing) {
    // Hold everything a misspelt name could wrongly pick up.
    Frame({KeyEvent(pf::Key::Space, true), KeyEvent(pf::Key::D, true), MouseButton(pf::kPointerLeft, true, 1, 1)});
    // Asks for "Jmup" four times in each of three frames, through different queries, and still
    // only one line may come of it.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(input.GetButton("Jmup"));
        EXPECT_FALSE(input.GetButtonDown("Jmup"));
        EXPECT_FALSE(input.GetButtonUp("Jmup"));
        EXPECT_FALSE(input.GetTouchButtonDown("Jmup"));
        EXPECT_FALSE(input.GetTouchButton("Nothing"));
        EXPECT_EQ(input.GetAxisRaw("Horizonta"), 0.0f);
        // Which names were reported has to outlast the frame.
        Frame();
    }
    EXPECT_EQ(Log::Count("input: no button named \"Jmup\" in the input map"), 1);
    EXPECT_EQ(Log::Count("input: no button named \"Nothing\" in the input map"), 1);
    EXPECT_EQ(Log::Count("input: no axis named \"Horizonta\" in the input map"), 1);
    EXPECT_EQ(Log::Lines().size(), 3u);
    for (const LogLine& line : Log::Lines()) EXPECT_EQ(line.level, LogLevel::Error);
    // Known names are no error, also those without an on-screen button.
    EXPECT_FALSE(input.GetTouchButtonDown("Zoom"));
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_EQ(Log::Lines().size(), 3u);
}

TEST_F(InputSystemTest, AStoredMapDecidesTheBindings) {
    MemoryEntryStore store(EntryStore::Entries{{"input.bind.Jump", "J"}});
    input.LoadMap(store);
    Frame({KeyEvent(pf::Key::J, true), KeyEvent(pf::Key::Space, true)});
    EXPECT_TRUE(input.GetButton("Jump"));
    // Changing the map does not forget what is held: Space went down under the old map and drives
    // "Jump" as soon as the defaults are back, although J lifts in that frame.
    input.SetMap(InputMap::Defaults());
    Frame({KeyEvent(pf::Key::J, false)});
    EXPECT_TRUE(input.GetButton("Jump"));  // Space again
    input.SaveMap(store);
    EXPECT_EQ(store.Load().at("input.bind.Jump"), "Space");
}

TEST_F(InputSystemTest, QuitCursorAndListeners) {
    std::vector<InputEvent::Kind> seen;
    // Listeners are handed the events in the order they were fed, the quit request included.
    input.AddEventListener([&](const pf::InputEvent& e) { seen.push_back(e.kind()); });
    EXPECT_FALSE(input.quitRequested());
    Frame({KeyEvent(pf::Key::P, true), InputEvent::QuitAsked()});
    EXPECT_TRUE(input.quitRequested());
    EXPECT_EQ(seen, (std::vector<InputEvent::Kind>{InputEvent::Kind::Key, InputEvent::Kind::Quit}));

    // No window: the switches keep what the game asked for.
    EXPECT_FALSE(Input::cursorLocked());
    Input::setCursorLocked(true);
    Input::setCursorVisible(false);
    EXPECT_TRUE(input.cursorLocked());
    EXPECT_FALSE(input.cursorVisible());
}

TEST_F(InputSystemTest, FacadeReadsTheCurrentSystemAndNothingWithoutOne) {
    Frame({KeyEvent(pf::Key::R, true)});
    EXPECT_TRUE(Input::GetKeyDown(pf::Key::R));
    EXPECT_TRUE(Input::GetButtonDown("Reload"));
    {
        // A second system takes over the facade when it is built. Its end leaves no current
        // system, as the facade does not go back to the fixture's one, so the calls after this
        // block read false, zero or null.
        InputSystem other;  // the newest one is current
        EXPECT_FALSE(Input::GetKey(pf::Key::R));
    }
    EXPECT_EQ(InputSystem::Current(), nullptr);
    EXPECT_FALSE(Input::GetButton("Reload"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::screenWidth(), 0);
    EXPECT_EQ(Input::touchControls(), nullptr);
    Input::setCursorLocked(true);  // must not crash
    EXPECT_FALSE(Input::cursorLocked());
}

TEST_F(InputSystemTest, BeginFrameDrainsSdlsQueue) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events left over in the queue would otherwise be read as this test's input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event down = ToSdl(KeyEvent(pf::Key::F, true)), up = ToSdl(KeyEvent(pf::Key::F, false));
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    // Starts a frame and empties SDL's queue in one call, so both pushed events land in the same
    // frame and give both edges.
    input.BeginFrame();
    EXPECT_TRUE(input.GetButtonDown("Interact"));
    EXPECT_TRUE(input.GetButtonUp("Interact"));
    // An event left behind in the queue would show up as an edge here.
    input.BeginFrame();
    EXPECT_FALSE(input.GetButtonDown("Interact"));
    EXPECT_FALSE(input.GetButtonUp("Interact"));
    // SDL counts the starts of a subsystem, so this balances the one above.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
