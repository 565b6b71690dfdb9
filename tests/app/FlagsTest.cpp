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
    };
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(Flags::Parse(args, &err)) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}
