#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "tests/input/PadSdlTest.h"

using namespace pf;

namespace {

// Runs a one-line script to its end and returns what it printed.
std::string ErrorOf(const std::string& text) {
    Engine engine;
    ScriptRunner runner(Script::Parse(text));
    engine.AddSystem(&runner);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5 && !runner.finished(); ++i) engine.Step(0.1f);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(runner.exitCode(), 1) << text;
    return err;
}

} // namespace

TEST(PadCommands, BadArgumentsStopTheScriptWithAMessage) {
    Log::SetEcho(false);
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"pad", "usage: pad plug|unplug|button|axis"},
        {"pad dance", "pad: no such pad command: dance"},
        {"pad plug now", "usage: pad plug"},
        {"pad button a", "usage: pad button NAME down|up|tap"},
        {"pad button z tap", "pad button: no button named z"},
        {"pad button a press", "pad button action must be down, up or tap: press"},
        {"pad axis leftx", "usage: pad axis NAME VALUE"},
        {"pad axis leftz 1", "pad axis: no axis named leftz"},
        {"pad axis leftx nan", "pad axis: not a number: nan"},
        {"pad axis leftx 1.5", "pad axis: leftx goes from -1 to 1, not 1.5"},
        {"pad axis righttrigger -0.1", "pad axis: righttrigger goes from 0 to 1, not -0.1"},
        {"pad button a tap", "pad button: no pad is plugged in"},
        {"pad axis lefty 0.5", "pad axis: no pad is plugged in"},
        {"pad unplug", "pad unplug: no pad is plugged in"},
        {"expect pad some", "usage: expect pad N"},
        // Without SDL's game-controller support (this test never starts it).
        {"pad plug", "pad plug: this game runs without game-controller support"},
    };
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    for (const Case& c : cases) {
        const std::string err = ErrorOf(c.line);
        EXPECT_NE(err.find(std::string("script:1: ") + c.message), std::string::npos) << c.line << " said: " << err;
    }
}

using PadCommandsLiveTest = pf::test::PadSdlTest;

TEST_F(PadCommandsLiveTest, TheScriptsPadReachesTheInputSystemAndATapLastsOneFrame) {
    Engine engine;
    // The pad counts once the input system has opened it, on the frame it is plugged in.
    ScriptRunner runner(Script::Parse("pad plug\n"
                                      "expect pad 0\n"
                                      "frames 1\n"
                                      "expect pad 1\n"
                                      "pad button a tap\n"
                                      "frames 2\n"
                                      "pad axis righttrigger 1\n"
                                      "frames 1\n"
                                      "pad axis righttrigger 0.45\n"  // still held: above the release point
                                      "frames 1\n"
                                      "pad axis righttrigger 0\n"
                                      "pad axis leftx -1\n"
                                      "frames 1\n"
                                      "pad unplug\n"
                                      "frames 1\n"
                                      "expect pad 0\n"));
    InputSystem input;
    engine.AddSystem(&runner);  // first, as in the game: its input is queued before input reads it
    engine.AddSystem(&input);
    std::vector<std::string> frames;
    for (int i = 0; i < 20 && !runner.finished(); ++i) {
        engine.Step(0.02f);
        std::string f;
        if (input.GetButtonDown("Jump")) f += "J+";
        if (input.GetButtonUp("Jump")) f += "J-";
        if (input.GetButton("Attack")) f += "A";
        if (input.GetButtonUp("Attack")) f += "A-";
        if (input.GetAxisRaw("Horizontal") < -0.99f) f += "L";
        frames.push_back(f.empty() ? "." : f);
    }
    EXPECT_EQ(runner.exitCode(), 0);
    // Frame by frame: plugged in (opened as this frame's events are read); the tap's
    // press; its release; frames 2 still waiting; trigger pulled; 0.45 still held;
    // let go while the stick went left; pulled out (the stick lets go with it).
    const std::vector<std::string> expected = {".", "J+", "J-", ".", "A", "A", "A-L", "."};
    std::vector<std::string> head(frames.begin(), frames.begin() + std::min(frames.size(), expected.size()));
    EXPECT_EQ(head, expected);
    EXPECT_TRUE(Log::Contains("gamepad connected: Cubeclaw Script Pad"));
    EXPECT_TRUE(Log::Contains("gamepad disconnected: Cubeclaw Script Pad"));
}
