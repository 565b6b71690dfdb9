// The seeded frame times of --jitter: ordinary frames near the step, occasional long
// hitches, and the same sequence for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/FrameJitter.h"

namespace {

std::vector<float> Draw(uint64_t seed, float step, float share, int n) {
    FrameJitter j(seed, step, share);
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(j.Next());
    return out;
}

TEST(FrameJitter, OrdinaryFramesStayNearTheStepAndSomeFramesHitch) {
    const float step = FrameJitter::kDefaultStep;
    const std::vector<float> dts = Draw(11, step, FrameJitter::kDefaultHitchShare, 5000);
    int hitches = 0;
    float shortest = 1.0f, longest = 0.0f;
    for (float dt : dts) {
        if (dt == FrameJitter::kHitchSeconds) {
            ++hitches;
            continue;
        }
        shortest = std::min(shortest, dt);
        longest = std::max(longest, dt);
    }
    EXPECT_GE(shortest, 0.0141f);
    EXPECT_LE(longest, 0.0192f);
    // Uneven for real: the ordinary frames spread over most of their range.
    EXPECT_LT(shortest, 0.0145f);
    EXPECT_GT(longest, 0.0188f);
    // 1 in 50 of 5000 frames: about 100.
    EXPECT_GT(hitches, 60);
    EXPECT_LT(hitches, 140);
}

TEST(FrameJitter, TheSameSeedGivesTheSameFramesAndAnotherSeedOthers) {
    EXPECT_EQ(Draw(3, 0.02f, 0.02f, 400), Draw(3, 0.02f, 0.02f, 400));
    EXPECT_NE(Draw(3, 0.02f, 0.02f, 400), Draw(4, 0.02f, 0.02f, 400));
}

TEST(FrameJitter, TheShareSetsHowManyFramesHitch) {
    struct Case {
        float share;
        int minHitches, maxHitches;
    };
    for (const Case& c : {Case{0.0f, 0, 0}, Case{1.0f, 1000, 1000}, Case{0.25f, 200, 300}}) {
        FrameJitter j(9, 0.02f, c.share);
        for (int i = 0; i < 1000; ++i) j.Next();
        EXPECT_GE(j.hitches(), c.minHitches) << c.share;
        EXPECT_LE(j.hitches(), c.maxHitches) << c.share;
        EXPECT_EQ(j.frames(), 1000);
    }
}

TEST(FrameJitter, ItCountsTheFrameClockItHandsOut) {
    FrameJitter j(21, 0.02f, 0.05f);
    double sum = 0.0;
    for (int i = 0; i < 300; ++i) sum += double(j.Next());
    EXPECT_DOUBLE_EQ(j.seconds(), sum);
}

} // namespace
