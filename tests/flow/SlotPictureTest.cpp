// The picture a save keeps beside a slot's world: written whole at its size, read
// back, and left out (never trusted) when the file is damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/G_GameData.h"
#include "flow/SlotCard.h"
#include "flow/SlotPicture.h"
#include "tests/flow/FlowFixture.h"

namespace {

using flow_test::FlowFixture;
namespace fs = std::filesystem;

// Checks a slot's picture through real files and the slot card's text from values in memory. Keep
// scales an image and writes it to the slot's folder, and Load gives it back or gives nothing; the
// damage cases put bytes at the same path by hand and go through Load alone.
class SlotPictureTest : public FlowFixture {};

// Red grows with x and green with y, so a pixel's colour tells its place: at width 1280, column
// 640 has red 640 * 255 / 1280 = 127.
pf::Image Gradient(int w, int h) {
    pf::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.Set(x, y, {uint8_t(x * 255 / w), uint8_t(y * 255 / h), 40, 255});
    }
    return image;
}

TEST_F(SlotPictureTest, KeptWholeAtItsWidthAndReadBack) {
    const fs::path path = G_GameData::SlotPictureFileName(2);
    fs::create_directories(path.parent_path());
    // Planted before Keep runs, which has to clear it away as well as its own temporary.
    std::ofstream(path.string() + ".tmp-Ab12Cd") << "what a killed write left";
    ASSERT_TRUE(SlotPicture::Keep(2, Gradient(1280, 720)));
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        EXPECT_EQ(entry.path().filename(), "picture.png") << "no temporary stays";
    }
    std::optional<pf::Image> back = SlotPicture::Load(2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), SlotPicture::kWidth);
    EXPECT_EQ(back->height(), 108);
    // Box-filtered, not sampled: the bottom-left pixel averages its 6 x 6 corner.
    EXPECT_NEAR(back->At(0, 0).r, 0, 1);
    EXPECT_NEAR(back->At(SlotPicture::kWidth - 1, 0).r, 251, 2);
    EXPECT_FALSE(SlotPicture::Load(3)) << "a slot never saved has no picture";
}

TEST_F(SlotPictureTest, ADamagedPictureIsNotShown) {
    const fs::path path = G_GameData::SlotPictureFileName(1);
    fs::create_directories(path.parent_path());
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A header claiming 100000 x 100000 pixels: decoding it would reserve 40 GB.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
    // Each case gets further into the format: no PNG signature, the signature alone, then a header
    // with an impossible size.
    const Case cases[] = {{"not a picture", "hello"}, {"cut short", std::string("\x89PNG\r\n\x1a\n", 8)}, {"too large", huge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream closes at the end of this statement, so the bytes are in the file before Load
        // opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(SlotPicture::Load(1));
    }
}

TEST_F(SlotPictureTest, TheCardSaysWhatTheSlotKeeps) {
    struct Case {
        int saves;
        bool world;
        const char* text;
    };
    // The count alone picks the words here: 4 saves without a world still read "Saved 4 times".
    const Case cases[] = {{0, false, "Empty"}, {1, true, "Saved once"}, {3, true, "Saved 3 times"}, {4, false, "Saved 4 times"}};
    for (const Case& c : cases) {
        SlotSummary s;
        s.saves = c.saves;
        s.hasWorld = c.world;
        EXPECT_EQ(s.Text(), c.text);
    }
    SlotSummary dated{2, true, std::time_t(1798804800)};  // 2027-01-01 12:00 UTC: 2027 in every time zone
    const std::string text = dated.Text();
    // The first line alone is compared exactly, since the date after it depends on the time zone.
    EXPECT_EQ(text.substr(0, text.find('\n')), "Saved 2 times");
    EXPECT_NE(text.find("2027"), std::string::npos) << text;
}

} // namespace
