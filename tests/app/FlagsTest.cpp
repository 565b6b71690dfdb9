/*
 * Feeds argument lists to Flags::Parse and checks both outcomes: a good list gives a result whose
 * fields are then read, a bad one gives an empty result and a reason in the error string. Most
 * tests are tables, one row per command line, so a new option or rule is usually covered by adding
 * a row. The rows also pin down how options act on each other: soak, benchmark and jitter runs
 * bring their own fixed step or seed, and a value given explicitly wins over it. Nothing is shared
 * between tests; one of them writes a small file to the test temp directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/Flags.h"

TEST(Flags, ParsesEveryOption) {
    std::string err;
    auto f = Flags::Parse({"--headless", "--fixed-dt", "0.02", "--seed", "7", "--data-dir", "/tmp/d", "--scene",
                           "scene_game", "--script", "s.txt", "--touch", "--bench-frames", "300", "--width", "800", "--view", "64"},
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
    EXPECT_FLOAT_EQ(f->view, 64.0f);
    EXPECT_EQ(f->width, 800);
    // No --height is given, so 720 has to be the default, unchanged by the --width of 800.
    EXPECT_EQ(f->height, 720);
}

TEST(Flags, RejectsBadInputWithAReason) {
    // Rows cover a missing value, text that is no number, and numbers out of range. A width of 10
    // and views of 8 and 500 are well-formed but refused, while 800 and 64 pass in the test above.
    // "10s" shows that the whole value must be a number, not just its start.
    const std::vector<std::vector<std::string>> bad = {
        {"--fixed-dt"}, {"--fixed-dt", "abc"}, {"--fixed-dt", "-1"}, {"--seed", "x"},
        {"--bogus"},    {"--width", "10"},     {"--scene", ""},      {"--bench-frames", "0"},
        {"--soak"},     {"--soak", "0"},       {"--soak", "-5"},     {"--soak", "10s"},
        {"--view"},     {"--view", "8"},       {"--view", "500"},    {"--view", "far"},
    };
    for (const auto& args : bad) {
        // Declared inside the loop so that a reason left by an earlier row cannot satisfy the
        // check for this one.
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
    // The third row gives the step before --soak, so reading --soak must not overwrite a step
    // already set. The last two rows show the values without a soak: 0 seconds, and a step of 0
    // when none is asked for.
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
        // ASSERT leaves the test on failure, so the lines below do not dereference an empty
        // result.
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
    // Seed and step are filled in separately: with --seed 9 the step is still kBenchStep, and with
    // --fixed-dt 0.02 the seed is still kBenchSeed. The empty command line must get neither.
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
        // Both sides are optionals, so the row without a seed passes only if none was set; a seed
        // of 0 would fail it.
        EXPECT_EQ(f->seed, c.seed) << testing::PrintToString(c.args);
        EXPECT_FLOAT_EQ(f->fixedDt, c.dt) << testing::PrintToString(c.args);
    }
}

// --jitter SEED[:SHARE]: a fixed step of 1/60 s unless one is given, never with the
// runs whose figures count frames of one step.
TEST(Flags, JitterTakesASeedAnOptionalHitchShareAndAStep) {
    struct Case {
        std::vector<std::string> args;
        unsigned long long seed;
        float share;
        float dt;
    };
    // Without a share the hitch share is 0.02. Both ends of the share, 0 and 1, are valid, and so
    // are both ends of the seed: 0 and 18446744073709551615, the largest unsigned 64-bit value.
    const std::vector<Case> cases = {
        {{"--jitter", "5"}, 5, 0.02f, 1.0f / 60.0f},
        {{"--jitter", "5:0.1", "--fixed-dt", "0.02"}, 5, 0.1f, 0.02f},
        {{"--fixed-dt", "0.01", "--jitter", "0:0"}, 0, 0.0f, 0.01f},
        {{"--jitter", "18446744073709551615:1"}, 18446744073709551615ull, 1.0f, 1.0f / 60.0f},
    };
    for (const auto& c : cases) {
        std::string err;
        auto f = Flags::Parse(c.args, &err);
        ASSERT_TRUE(f) << err;
        ASSERT_TRUE(f->jitter) << testing::PrintToString(c.args);
        EXPECT_EQ(f->jitter->seed, c.seed);
        EXPECT_FLOAT_EQ(f->jitter->hitchShare, c.share);
        EXPECT_FLOAT_EQ(f->fixedDt, c.dt);
    }
    std::string err;
    // A fixed step alone must not switch jitter on.
    auto plain = Flags::Parse({"--fixed-dt", "0.02"}, &err);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->jitter);

    // "5:" has a colon but no share, and 2 and -0.1 lie outside 0 to 1. "-5" must be refused, not
    // wrapped round to a huge unsigned seed. The last two rows are valid options that may not be
    // combined, with --jitter first in one and last in the other.
    const std::vector<std::vector<std::string>> bad = {
        {"--jitter"},        {"--jitter", ""},          {"--jitter", "x"},    {"--jitter", "5:"},
        {"--jitter", "5:2"}, {"--jitter", "5:-0.1"},    {"--jitter", "5:a"},  {"--jitter", "-5"},
        {"--jitter", "5", "--soak", "60"},              {"--bench-frames", "10", "--jitter", "5"},
    };
    for (const auto& args : bad) {
        std::string why;
        EXPECT_FALSE(Flags::Parse(args, &why)) << testing::PrintToString(args);
        EXPECT_FALSE(why.empty()) << testing::PrintToString(args);
    }
}

TEST(Flags, JoinTakesAnAddressANameAndAPassword) {
    std::string err;
    auto f = Flags::Parse({"--join", "192.168.1.5:4000", "--name", "alice", "--password", "w"}, &err);
    ASSERT_TRUE(f) << err;
    ASSERT_TRUE(f->join);
    EXPECT_EQ(f->join->host, "192.168.1.5");
    EXPECT_EQ(f->join->port, 4000);
    EXPECT_EQ(f->join->name, "alice");
    EXPECT_EQ(f->join->password, "w");
    // The port follows the last colon: "::1:4000" gives host "::1" and port 4000. Splitting at the
    // first colon would leave the host empty.
    auto v6 = Flags::Parse({"--join", "::1:4000", "--name", "bo"}, &err);
    ASSERT_TRUE(v6 && v6->join) << err;
    EXPECT_EQ(v6->join->host, "::1");
    EXPECT_FALSE(Flags::Parse({"--headless"}, &err)->join);
    // From a file, out of the process list: its first line, without a CR.
    const std::string file = testing::TempDir() + "/join-password";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Parse reads it.
    std::ofstream(file) << "hunter2\r\nsecond line\n";
    auto fromFile = Flags::Parse({"--join", "h:1", "--name", "a", "--password-file", file}, &err);
    ASSERT_TRUE(fromFile && fromFile->join) << err;
    EXPECT_EQ(fromFile->join->password, "hunter2");
    // Nothing was written under this name: an unreadable password file has to fail the parse, not
    // join with an empty password.
    EXPECT_FALSE(Flags::Parse({"--join", "h:1", "--name", "a", "--password-file", file + ".none"}, &err));
    // Ports 0 and 65536 sit just outside the valid 1 to 65535. A join needs a host and a name, and
    // --name or --password without --join is an error too.
    const std::vector<std::vector<std::string>> bad = {
        {"--join", "host", "--name", "a"},        {"--join", "host:0", "--name", "a"},
        {"--join", "host:65536", "--name", "a"},  {"--join", ":4000", "--name", "a"},
        {"--join", "host:4000"},                  {"--name", "alone"},
        {"--password", "w"},                      {"--join", "host:40x0", "--name", "a"},
    };
    for (const auto& args : bad) {
        std::string why;
        EXPECT_FALSE(Flags::Parse(args, &why)) << testing::PrintToString(args);
        EXPECT_FALSE(why.empty()) << testing::PrintToString(args);
    }
}
