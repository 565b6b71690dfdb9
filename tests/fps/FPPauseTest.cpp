// The global pause flag: what it does to the time scale, and that it keeps across
// scenes.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/fps/FPPause.h"

using pf::FPPause;
using pf::Time;

namespace {

struct FPPauseTest : ::testing::Test {
    void TearDown() override { FPPause::Set(false); }
    pf::Engine engine;
};

TEST_F(FPPauseTest, PausingStoresTheScaleAndResumingRestoresIt) {
    struct Step {
        const char* what;
        bool set;
        float scaleBefore;  // set by the game just before; < 0 leaves it
        float scaleAfter;
    };
    const Step steps[] = {
        {"pause from 0.5", true, 0.5f, 0.0f},
        {"pause again: nothing", true, -1.0f, 0.0f},
        {"resume: back to 0.5", false, -1.0f, 0.5f},
        {"resume again: nothing, the game's scale stays", false, 0.7f, 0.7f},
        {"pause from 0.7", true, -1.0f, 0.0f},
        {"resume: back to 0.7", false, -1.0f, 0.7f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.scaleBefore >= 0.0f) Time::setTimeScale(s.scaleBefore);
        FPPause::Set(s.set);
        EXPECT_EQ(FPPause::Get(), s.set);
        EXPECT_FLOAT_EQ(Time::timeScale(), s.scaleAfter);
    }
}

TEST_F(FPPauseTest, StaysOnAcrossAScene) {
    engine.RegisterScene("a", [](pf::Engine&) {});
    engine.RegisterScene("b", [](pf::Engine&) {});
    engine.LoadScene("a");
    FPPause::Set(true);
    engine.LoadScene("b");
    engine.Step(0.02f);
    EXPECT_TRUE(FPPause::Get());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(engine.time().time, 0.0);  // the paused frame moved no game time
    FPPause::Set(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
