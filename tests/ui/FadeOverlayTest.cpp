/*
 * Drives a screen fade with hand-fed time steps and checks the colour it reports, whether it
 * counts as visible or running, and how often its completion callback fires. A fade waits out its
 * delay on the start colour, blends to the end colour, then holds it until cleared or replaced.
 * The last test lets the GUI system own the fade, so whole engine frames advance it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/FadeOverlay.h"
#include "platform/ui/GuiSystem.h"

using namespace pf;

namespace {
const glm::vec4 kBlack{0, 0, 0, 1};
}

TEST(FadeOverlayTest, HoldsThroughTheDelayThenFadesAndCallsBackOnce) {
    FadeOverlay fade;
    EXPECT_FALSE(fade.visible());
    int done = 0;
    fade.FadeOut(kBlack, 1.0f, 0.5f, [&] { ++done; });
    // The first two steps use up the 0.5 s delay. At t = 1.0 the fade is 0.5 s into its 1 s, so
    // alpha is 0.5, and it arrives at t = 1.5.
    struct Step {
        float dt;
        float alpha;
        int done;
    } steps[] = {{0.25f, 0.0f, 0},  {0.25f, 0.0f, 0}, {0.5f, 0.5f, 0},
                 {0.25f, 0.75f, 0}, {0.25f, 1.0f, 1}, {5.0f, 1.0f, 1}};  // stays covered, no second call
    float t = 0.0f;
    for (const Step& s : steps) {
        fade.Advance(s.dt);
        t += s.dt;
        EXPECT_FLOAT_EQ(fade.color().a, s.alpha) << "at " << t;
        EXPECT_EQ(done, s.done) << "at " << t;
    }
    EXPECT_FALSE(fade.running());
    EXPECT_EQ(glm::vec3(fade.color()), glm::vec3(0.0f));
}

TEST(FadeOverlayTest, ACallbackMayStartTheNextFadeAndAReplacedFadeNeverCallsBack) {
    FadeOverlay fade;
    int outDone = 0, inDone = 0, dropped = 0;
    // The scene-change pattern: fade out, then in from the same colour after a delay.
    fade.FadeOut(kBlack, 1.0f, 0.0f, [&] {
        ++outDone;
        fade.FadeIn(kBlack, 1.0f, 1.0f, [&] { ++inDone; });
    });
    fade.Advance(1.0f);
    EXPECT_EQ(outDone, 1);
    EXPECT_TRUE(fade.running());
    EXPECT_FLOAT_EQ(fade.color().a, 1.0f) << "the fade-in starts covered";
    // One second goes to the fade-in's delay and half a second to the fade, leaving alpha at 1 -
    // 0.5.
    fade.Advance(1.5f);
    EXPECT_FLOAT_EQ(fade.color().a, 0.5f);
    fade.Advance(0.5f);
    EXPECT_EQ(inDone, 1);
    EXPECT_FALSE(fade.visible());

    fade.Start({1, 0, 0, 1}, {0, 0, 1, 1}, 2.0f, 0.0f, [&] { ++dropped; });
    fade.Advance(1.0f);
    EXPECT_EQ(fade.color(), glm::vec4(0.5f, 0.0f, 0.5f, 1.0f));
    fade.FadeOut(kBlack, 0.0f);  // replaces it; zero duration arrives at once
    fade.Advance(0.0f);
    EXPECT_FLOAT_EQ(fade.color().a, 1.0f);
    fade.Advance(10.0f);
    EXPECT_EQ(dropped, 0);
    fade.Clear();
    EXPECT_FALSE(fade.visible());
}

TEST(FadeOverlayTest, RunsOnTheFrameClockWhileGameTimeIsStopped) {
    Engine engine;
    GuiSystem gui;
    engine.AddSystem(&gui);
    engine.time().timeScale = 0.0f;  // paused
    int done = 0;
    gui.fade().FadeIn(kBlack, 1.0f, 1.0f, [&] { ++done; });
    // Seven steps make 1.75 s: 1 s of delay and 0.75 s of fade, so alpha is 0.25.
    for (int i = 0; i < 7; ++i) engine.Step(0.25f);
    EXPECT_FLOAT_EQ(gui.fade().color().a, 0.25f);
    EXPECT_TRUE(gui.lastFrame().fade) << "drawn over everything while it shows";
    EXPECT_EQ(done, 0);
    engine.Step(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine.time().time, 0.0) << "no game time passed";
    engine.Step(0.25f);
    EXPECT_FALSE(gui.lastFrame().fade);
    EXPECT_EQ(done, 1);
}
