/*
 * Feeds short script texts through the parser and through runners stepped by an engine, then
 * checks exit codes, frame counts and the SDL events that come out. A text becomes a Script, the
 * runner takes it over, and nothing runs until the runner has been added to an Engine and that
 * engine is stepped. Events pass through SDL's process-wide queue, so the fixture starts SDL
 * afresh for each test and gathers what was pushed into one list. Tests that loop over several
 * scripts give each its own Engine, which keeps the quit request and game time of one script away
 * from the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using namespace pf;

TEST(Script, ParseDropsCommentsAndBlankLinesAndKeepsLineNumbers) {
    // Line numbers count the dropped lines too: the comment is 1 and the blank is 2, so "frames"
    // is on 3 and "quit" on 5. The kept text loses its carriage return but not its indent.
    Script s = Script::Parse("# header\n\nframes 3   # settle\n  key Left Shift down\r\nquit\n");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].words, (std::vector<std::string>{"frames", "3"}));
    EXPECT_EQ(s.commands[1].words, (std::vector<std::string>{"key", "Left", "Shift", "down"}));
    EXPECT_EQ(s.commands[1].text, "  key Left Shift down");
    EXPECT_EQ(s.commands[2].line, 5);
}

TEST(Script, NumberWordsMustBeWhole) {
    float f;
    int i;
    EXPECT_TRUE(ParseFloatWord("-2.5", &f));
    EXPECT_EQ(f, -2.5f);
    EXPECT_FALSE(ParseFloatWord("2.5x", &f));
    // The point alone refuses the word, although the value is whole.
    EXPECT_FALSE(ParseIntWord("3.0", &i));
    EXPECT_TRUE(ParseIntWord("-7", &i));
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Anything already queued would shift the indices that the tests use on `events`.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Log::SetEcho(false);
    }
    void TearDown() override { SDL_Quit(); }

    // Steps frames until the script ends; returns the frames it took.
    int RunToEnd(ScriptRunner& runner, int limit = 1000) {
        // The engine is the fixture's own, so a scene loaded on it beforehand is visible to the
        // script.
        engine.AddSystem(&runner);
        int frames = 0;
        // The limit ends a script that never finishes; the caller then sees it in the exit code or
        // frame count.
        while (!runner.finished() && frames < limit) {
            engine.Step(0.1f);
            ++frames;
            Drain();
        }
        return frames;
    }
    void Drain() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) events.push_back(e);
    }
    Engine engine;
    std::vector<SDL_Event> events;
};

TEST_F(ScriptRunnerTest, FramesAndWaitConsumeFramesThenScriptEndsWithZero) {
    ScriptRunner runner(Script::Parse("frames 3\nwait 0.5\n"));
    int frames = RunToEnd(runner);
    EXPECT_EQ(runner.exitCode(), 0);
    EXPECT_TRUE(engine.quitRequested());
    // 3 frames, then 0.5 s at 0.1 s a frame, then the end is seen on the next frame.
    EXPECT_GE(frames, 8);
    // Three frames, five of waiting and one to see the end make 9; the bounds allow one frame
    // either way.
    EXPECT_LE(frames, 10);
}

TEST_F(ScriptRunnerTest, KeyTapPushesDownThenUpOnTheNextFrame) {
    ScriptRunner runner(Script::Parse("key Left Shift tap\nmouse 1 down\npointer 10 20\nwheel -2\n"));
    RunToEnd(runner);
    // Drain joins the events of all frames into one list, so the index shows order: the key's
    // release comes before the next line's mouse press. The count is asserted first because the
    // checks below index the list.
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[0].type, SDL_KEYDOWN);
    EXPECT_EQ(events[0].key.keysym.scancode, SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(events[1].type, SDL_KEYUP);
    EXPECT_EQ(events[2].type, SDL_MOUSEBUTTONDOWN);
    // Script button 1 is the right button, which SDL numbers 3.
    EXPECT_EQ(events[2].button.button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(events[3].type, SDL_MOUSEMOTION);
    EXPECT_EQ(events[3].motion.x, 10);
    EXPECT_EQ(events[3].motion.yrel, 20);
    EXPECT_EQ(events[4].type, SDL_MOUSEWHEEL);
    EXPECT_EQ(events[4].wheel.y, -2);
}

TEST_F(ScriptRunnerTest, FailedExpectStopsWithOneAndLaterLinesDoNotRun) {
    int ran = 0;
    ScriptRunner runner(Script::Parse("expect timescale 1\nexpect answer 41\ncount\n"));
    // The handler gets the words after the subject, so here a[0] is "41" and the expectation
    // fails.
    runner.RegisterExpect("answer", [](const ScriptRunner::Args& a) {
        return a.at(0) == "42" ? CommandResult::Ok() : CommandResult::Failed("expected answer " + a[0] + ", got 42");
    });
    runner.RegisterCommand("count", [&](const ScriptRunner::Args&) {
        ++ran;
        return CommandResult::Ok();
    });
    RunToEnd(runner);
    EXPECT_EQ(runner.exitCode(), 1);
    // The first expect holds and the second fails, so a count of 0 shows that the failure kept the
    // third line from running.
    EXPECT_EQ(ran, 0);
}

// Another player's edit, a host's answer: things a script can only wait for. `within`
// asks again each frame until the expectation holds or its seconds are up; the time
// starts at its first failure, and an error is never asked again.
TEST_F(ScriptRunnerTest, WithinAsksAgainEachFrameUntilItHoldsOrTheTimeIsUp) {
    struct Case {
        const char* script;
        int answerAtFrame;  // the frame from which "expect answer 42" holds
        int exitCode;
        int minFrames, maxFrames;
    };
    // `frame` grows after each step, so with answerAtFrame 5 the sixth step is the first to pass,
    // and the end may be seen one step later: 6 to 7. In the 0.5 s case the first failure starts
    // the clock and about five more steps use it up. The last three rows fail on the first step:
    // an unknown subject, a time that is no number, and a missing "expect".
    const Case cases[] = {
        {"within 1 expect answer 42\n", 0, 0, 1, 2},      // holds at once
        {"within 1 expect answer 42\n", 5, 0, 6, 7},      // holds in time (0.1 s a frame)
        {"within 0.5 expect answer 42\n", 20, 1, 5, 7},   // never in time: fails after 0.5 s
        {"within 1 expect answer 42\nwithin 1 expect answer 42\n", 3, 0, 4, 6},
        {"within 1 expect weather sunny\n", 0, 1, 1, 1},  // an error at once
        {"within soon expect answer 42\n", 0, 1, 1, 1},
        {"within 1 answer 42\n", 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Engine local;
        int frame = 0;
        ScriptRunner runner(Script::Parse(c.script));
        // Captured by reference, so each new ask sees the current frame count.
        runner.RegisterExpect("answer", [&](const ScriptRunner::Args&) {
            return frame >= c.answerAtFrame ? CommandResult::Ok() : CommandResult::Failed("expected answer 42, got 41");
        });
        local.AddSystem(&runner);
        while (!runner.finished() && frame < 100) {
            local.Step(0.1f);
            ++frame;
        }
        EXPECT_EQ(runner.exitCode(), c.exitCode) << c.script << " from frame " << c.answerAtFrame;
        EXPECT_GE(frame, c.minFrames) << c.script << " from frame " << c.answerAtFrame;
        EXPECT_LE(frame, c.maxFrames) << c.script << " from frame " << c.answerAtFrame;
    }
}

TEST_F(ScriptRunnerTest, UnknownCommandsSubjectsAndBadArgumentsAreErrors) {
    // One text for each kind of mistake: unknown command, unknown subject, a count that is no
    // number, an unknown key and a button out of range. None ends in a newline, so an unended last
    // line must run as well.
    for (const char* text : {"jump around", "expect weather sunny", "frames many", "key Nokey tap", "mouse 7 down"}) {
        Engine local;
        ScriptRunner runner(Script::Parse(text));
        local.AddSystem(&runner);
        for (int i = 0; i < 5 && !runner.finished(); ++i) local.Step(0.1f);
        EXPECT_TRUE(runner.finished()) << text;
        EXPECT_EQ(runner.exitCode(), 1) << text;
    }
}

TEST_F(ScriptRunnerTest, ExpectLogAndSceneAnswerFromTheEngine) {
    engine.RegisterScene("scene_x", [](Engine&) {});
    engine.LoadScene("scene_x");
    Log::Info("dropImteID:2");
    ScriptRunner ok(Script::Parse("expect log dropImteID:2\nexpect scene scene_x\n"));
    RunToEnd(ok);
    EXPECT_EQ(ok.exitCode(), 0);
    ScriptRunner bad(Script::Parse("expect scene scene_game\n"));
    // No scene is loaded on this engine, so the expected name cannot match. One step is enough,
    // since a plain expect is not asked again.
    Engine other;
    other.AddSystem(&bad);
    other.Step(0.1f);
    EXPECT_EQ(bad.exitCode(), 1);
}

TEST_F(ScriptRunnerTest, FarOffPositionsAndMovesAreRefusedBeforeAnyEventIsPushed) {
    // The window's far edges are outside: x must be below 640 and y below 480. Values such as -3e9
    // and 1e12 do not fit an int, so they have to be refused while still floats, before they reach
    // SDL's integer fields.
    const std::pair<const char*, const char*> refused[] = {
        {"pointer 100 2147483647\n", "pointer position 100 2.14748e+09 lies outside the 640 x 480 window"},
        {"pointer -1 10\n", "lies outside the 640 x 480 window"},
        {"pointer 640 10\n", "lies outside"},
        {"pointer 10 480\n", "lies outside"},
        {"pointer -2147483648 -2147483648\n", "lies outside"},
        {"mouse move 0 -3e9\n", "mouse move is limited to 100000 pixels each way"},
        {"mouse move 1e12 0\n", "mouse move is limited"},
    };
    for (auto [text, message] : refused) {
        SCOPED_TRACE(text);
        // Emptied for each case, so that the check for no events speaks of this script alone.
        events.clear();
        Engine local;
        ScriptRunner runner(Script::Parse(text));
        // There is no window here, so the bounds for "pointer" come from this call.
        runner.SetWindowSize(640, 480);
        local.AddSystem(&runner);
        testing::internal::CaptureStderr();
        for (int i = 0; i < 3 && !runner.finished(); ++i) local.Step(0.1f);
        // This also ends the capture, which must happen before the next case starts another.
        const std::string err = testing::internal::GetCapturedStderr();
        Drain();
        EXPECT_EQ(runner.exitCode(), 1);
        EXPECT_NE(err.find("script:1: "), std::string::npos) << err;
        EXPECT_NE(err.find(message), std::string::npos) << err;
        EXPECT_TRUE(events.empty());
    }
    // The window's own corners still reach it.
    events.clear();
    Engine local;
    // 639.5 is still below 640 and is cut down to pixel 639, not rounded up to 640. The move limit
    // is inclusive: exactly 100000 each way passes.
    ScriptRunner corners(Script::Parse("pointer 0 0\npointer 639.5 479\nmouse move -100000 100000\n"));
    corners.SetWindowSize(640, 480);
    local.AddSystem(&corners);
    for (int i = 0; i < 3 && !corners.finished(); ++i) local.Step(0.1f);
    Drain();
    EXPECT_EQ(corners.exitCode(), 0);
    // The move to 0 0 must push an event too, or the indices below would be off by one.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].motion.x, 639);
    EXPECT_EQ(events[1].motion.y, 479);
    EXPECT_EQ(events[2].motion.yrel, 100000);
}
