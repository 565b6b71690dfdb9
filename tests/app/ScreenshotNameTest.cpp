/*
 * Checks that a screenshot's file name is built from a given date and time, and that a name
 * already taken gets a number from 2 upwards. The clock and the disk are both passed in, so no
 * real file or current time is involved.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/ScreenshotName.h"

namespace {

// Takes the year and month as people write them; std::tm counts years from 1900 and months from 0,
// so 2026-03 is stored as 126 and 2.
std::tm At(int year, int month, int day, int h, int m, int s) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}

} // namespace

TEST(ScreenshotName, StemIsZeroPaddedLocalDateAndTime) {
    EXPECT_EQ(ScreenshotStem(At(2026, 3, 4, 5, 6, 7)), "cubeclaw-20260304-050607");
    EXPECT_EQ(ScreenshotStem(At(1999, 12, 31, 23, 59, 59)), "cubeclaw-19991231-235959");
}

TEST(ScreenshotName, TakenNamesGetTheNextFreeSuffix) {
    const std::tm t = At(2026, 12, 22, 20, 45, 1);
    const std::string base = "shots/cubeclaw-20261222-204501";
    struct Case {
        std::set<std::string> taken;
        std::string expected;
    };
    const Case cases[] = {
        {{}, base + ".png"},
        {{base + ".png"}, base + "-2.png"},
        {{base + ".png", base + "-2.png"}, base + "-3.png"},
        // A hole in the run is reused rather than skipped.
        {{base + ".png", base + "-3.png"}, base + "-2.png"},
        // Another second's shots do not count.
        {{"shots/cubeclaw-20261222-204500.png"}, base + ".png"},
    };
    for (const Case& c : cases) {
        // Stands in for the disk: a path exists when it is in the row's set, so the full path with
        // folder and extension must match.
        auto exists = [&](const std::string& p) { return c.taken.count(p) > 0; };
        EXPECT_EQ(ScreenshotPath("shots", t, exists), c.expected);
    }
}
