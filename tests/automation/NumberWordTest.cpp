// Number words that are not numbers. fuzz/ScriptFuzz found that the float reader took
// "nan" and "inf" (any case, signed, "infinity", "nan(...)") as numbers. A script line
// "wait nan" then left the runner waiting for ever: NaN is neither before nor after
// any time, so the wait never ended and no later line ran. "wait inf" did the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using namespace pf;

namespace {

TEST(NumberWords, NotANumberAndInfinityAreNotFloatWords) {
    for (const char* word : {"nan", "NaN", "-nan", "nan(7)", "inf", "-inf", "INF", "infinity", "-Infinity"}) {
        float f = 1.0f;
        EXPECT_FALSE(ParseFloatWord(word, &f)) << word << " read as " << f;
    }
}

TEST(NumberWords, FiniteEdgesStillRead) {
    struct {
        const char* word;
        float value;
    } cases[] = {{"3.4e38", 3.4e38f}, {"-0", -0.0f}, {".5", 0.5f}, {"5.", 5.0f}, {"1e-40", 1e-40f}, {"-7", -7.0f}};
    for (const auto& c : cases) {
        float f = 0;
        EXPECT_TRUE(ParseFloatWord(c.word, &f)) << c.word;
        EXPECT_EQ(f, c.value) << c.word;
    }
    float f = 0;
    EXPECT_FALSE(ParseFloatWord("1e39", &f));  // beyond float: out of range, not infinity
}

class NumberWordScript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        Log::SetEcho(false);
    }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(NumberWordScript, NonFiniteArgumentsStopTheScriptWithAnError) {
    for (const char* text : {"wait nan\nquit\n", "wait inf\n", "wait -nan\n", "pointer nan 0\n", "mouse move 0 inf\n"}) {
        SCOPED_TRACE(text);
        Engine engine;
        ScriptRunner runner(Script::Parse(text));
        engine.AddSystem(&runner);
        for (int i = 0; i < 20 && !runner.finished(); ++i) engine.Step(0.1f);
        EXPECT_TRUE(runner.finished());
        EXPECT_EQ(runner.exitCode(), 1);
    }
}

} // namespace
