// The script's `finger` command: SDL finger events of the script's own touch
// device, at shares of the window, and the mistakes that stop a script.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/automation/FingerCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using namespace pf;

namespace {

// Only SDL's event subsystem is started, which is enough to push and poll events without a window.
// Run builds a new engine and runner for each script, so no finger stays down from one script to
// the next.
class FingerCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Log::SetEcho(false);
    }
    void TearDown() override { SDL_Quit(); }

    // Runs the script to its end in an 800 x 400 window; the finger events pushed.
    std::vector<SDL_TouchFingerEvent> Run(const std::string& text, int* exitCode) {
        Engine engine;
        ScriptRunner runner(Script::Parse(text));
        // Must come before the first Step, or the runner would meet `finger` as an unknown
        // command. The size comes from this callback, so no real window is needed.
        RegisterFingerCommands(runner, [] { return glm::ivec2(800, 400); });
        engine.AddSystem(&runner);
        std::vector<SDL_TouchFingerEvent> fingers;
        // The limit of 100 frames, 10 s of game time, ends the loop even when a script never
        // finishes.
        for (int frame = 0; frame < 100 && !runner.finished(); ++frame) {
            engine.Step(0.1f);
            SDL_Event e;
            // Empties the queue after each frame, keeping finger events in the order they were
            // pushed and dropping the rest.
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP)
                    fingers.push_back(e.tfinger);
            }
        }
        *exitCode = runner.exitCode();
        // The engine was given a pointer to this local runner, which is destroyed before the
        // engine, so it is taken out first.
        engine.RemoveSystem(&runner);
        return fingers;
    }
};

TEST_F(FingerCommandsTest, FingersBecomeSdlTouchEventsAtSharesOfTheWindow) {
    int code = -1;
    auto got = Run("finger down 200 100\nfinger down 400 300 3\nfinger move 600 100\nfinger up 600 100\n"
                   "finger up 400 300 3\n",
                   &code);
    EXPECT_EQ(code, 0);
    struct Want {
        Uint32 type;
        long long finger;
        float x, y, dx;
    };
    // Pixels divided by the window's size: 200 / 800 = 0.25 and 100 / 400 = 0.25. The move to x
    // 600 gives 0.75, so dx is 0.75 - 0.25 = 0.5. Lines without an ID mean finger 0.
    const Want want[] = {{SDL_FINGERDOWN, 0, 0.25f, 0.25f, 0.0f},
                         {SDL_FINGERDOWN, 3, 0.5f, 0.75f, 0.0f},
                         {SDL_FINGERMOTION, 0, 0.75f, 0.25f, 0.5f},
                         {SDL_FINGERUP, 0, 0.75f, 0.25f, 0.0f},
                         {SDL_FINGERUP, 3, 0.5f, 0.75f, 0.0f}};
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, want[i].type);
        EXPECT_EQ(got[i].touchId, kScriptTouchDevice);
        // SDL gives this id to touches it makes out of mouse input, so the script's device has to
        // differ from it.
        EXPECT_NE(got[i].touchId, SDL_MOUSE_TOUCHID);
        EXPECT_EQ(got[i].fingerId, want[i].finger);
        EXPECT_FLOAT_EQ(got[i].x, want[i].x);
        EXPECT_FLOAT_EQ(got[i].y, want[i].y);
        EXPECT_FLOAT_EQ(got[i].dx, want[i].dx);
    }
}

TEST_F(FingerCommandsTest, MistakesStopTheScriptAndSaySo) {
    // Each message is looked for as a part of the output. Position 800 is already outside, as the
    // last column is 799, and 2147483647 is printed as the rounded float 2.14748e+09.
    const std::pair<const char*, const char*> cases[] = {
        {"finger up 1 1\n", "finger 0 is not down"},
        {"finger move 1 1 2\n", "finger 2 is not down"},
        {"finger down 1 1\nfinger down 2 2\n", "finger 0 is down already"},
        {"finger tap 1 1\n", "finger action must be down, move or up"},
        {"finger down one 1\n", "usage: finger down|move|up X Y [ID]"},
        {"finger down 1 1 -4\n", "usage: finger down|move|up X Y [ID]"},
        {"finger down 100 2147483647\n", "finger position 100 2.14748e+09 lies outside the 800 x 400 window"},
        {"finger down 1 1\nfinger move 800 1\n", "finger position 800 1 lies outside"},
        {"finger down 1 1\nfinger up -1 1\n", "lies outside"},
    };
    for (auto [script, message] : cases) {
        SCOPED_TRACE(script);
        testing::internal::CaptureStderr();
        int code = -1;
        Run(script, &code);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
}

} // namespace
