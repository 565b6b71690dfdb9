#include <gtest/gtest.h>

#include "app/Flags.h"

TEST(Flags, ParsesEveryOption) {
    std::string err;
    auto f = Flags::Parse({"--headless", "--fixed-dt", "0.02", "--seed", "7", "--data-dir", "/tmp/d", "--scene",
                           "scene_game", "--script", "s.txt", "--touch", "--bench-frames", "300", "--width", "800"},
                          &err);
    ASSERT_TRUE(f) << err;
    EXPECT_TRUE(f->headless);
    EXPECT_TRUE(f->touch);
    EXPECT_FLOAT_EQ(f->fixedDt, 0.02f);
    EXPECT_EQ(f->seed, 7u);
    EXPECT_EQ(f->dataDir, "/tmp/d");
    EXPECT_EQ(f->scene, "scene_game");
    EXPECT_EQ(f->script, "s.txt");
    EXPECT_EQ(f->benchFrames, 300);
    EXPECT_EQ(f->width, 800);
    EXPECT_EQ(f->height, 720);
}

TEST(Flags, RejectsBadInputWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--fixed-dt"}, {"--fixed-dt", "abc"}, {"--fixed-dt", "-1"}, {"--seed", "x"},
        {"--bogus"},    {"--width", "10"},     {"--scene", ""},      {"--bench-frames", "0"},
        {"--soak"},     {"--soak", "0"},       {"--soak", "-5"},     {"--soak", "10s"},
    };
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(Flags::Parse(args, &err)) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

// A soak runs at a fixed step: 0.02 s unless one is given, in either order.
TEST(Flags, SoakTakesSecondsAndAFixedStep) {
    struct Case {
        std::vector<std::string> args;
        double seconds;
        float dt;
    };
    const std::vector<Case> cases = {
        {{"--soak", "120"}, 120.0, 0.02f},
        {{"--soak", "1200", "--fixed-dt", "0.05"}, 1200.0, 0.05f},
        {{"--fixed-dt", "0.01", "--soak", "7.5"}, 7.5, 0.01f},
        {{"--fixed-dt", "0.01"}, 0.0, 0.01f},
        {{}, 0.0, 0.0f},
    };
    for (const auto& c : cases) {
        std::string err;
        auto f = Flags::Parse(c.args, &err);
        ASSERT_TRUE(f) << err;
        EXPECT_DOUBLE_EQ(f->soakSeconds, c.seconds) << testing::PrintToString(c.args);
        EXPECT_FLOAT_EQ(f->fixedDt, c.dt) << testing::PrintToString(c.args);
    }
}

// A frame benchmark is reproducible: a fixed seed and step unless given.
TEST(Flags, BenchFramesFixesSeedAndStep) {
    struct Case {
        std::vector<std::string> args;
        std::optional<unsigned long long> seed;
        float dt;
    };
    const std::vector<Case> cases = {
        {{"--bench-frames", "600"}, Flags::kBenchSeed, Flags::kBenchStep},
        {{"--bench-frames", "600", "--seed", "9"}, 9ull, Flags::kBenchStep},
        {{"--fixed-dt", "0.02", "--bench-frames", "60"}, Flags::kBenchSeed, 0.02f},
        {{}, std::nullopt, 0.0f},
    };
    for (const auto& c : cases) {
        std::string err;
        auto f = Flags::Parse(c.args, &err);
        ASSERT_TRUE(f) << err;
        EXPECT_EQ(f->seed, c.seed) << testing::PrintToString(c.args);
        EXPECT_FLOAT_EQ(f->fixedDt, c.dt) << testing::PrintToString(c.args);
    }
}
