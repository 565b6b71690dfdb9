#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Material.h"
#include "tests/render/GlFixture.h"

// Read the file with stb directly rather than through LoadPng, so a row flip
// in SavePng cannot be cancelled out by the same flip in LoadPng.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

using namespace pf;
using namespace pf::test;

using ScreenshotTest = GlFixture;

TEST_F(ScreenshotTest, PngIsUprightAndMatchesTheBackBuffer) {
    // A red quad in the upper part of the view only.
    Mesh quad = MakeQuad(0.5f);
    Material red;
    red.shading = Shading::Unlit;
    red.color = {1, 0, 0, 1};
    renderer().BeginFrame(kViewW, kViewH, kSky);
    renderer().Submit(quad, red, At({0, 1.0f, 3}));
    renderer().Render(Camera{}, glm::vec3(0), kLookNorth);
    const Image back = ReadBackBuffer(kViewW, kViewH);
    const std::string path = (std::filesystem::temp_directory_path() / "cubeclaw-screenshot-test.png").string();
    std::string err;
    ASSERT_TRUE(SaveScreenshot(path, kViewW, kViewH, &err)) << err;
    renderer().EndFrame();

    int w = 0, h = 0, n = 0;
    unsigned char* file = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(w, kViewW);
    ASSERT_EQ(h, kViewH);
    // File row 0 is the top of the screen, which is the back buffer's last row.
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = file + (size_t(y) * size_t(w) + size_t(x)) * 4;
            mismatches += back.At(x, h - 1 - y) != Rgba{p[0], p[1], p[2], p[3]};
        }
    const unsigned char* upperCentre = file + (size_t(h / 4) * size_t(w) + size_t(w / 2)) * 4;
    EXPECT_EQ(upperCentre[0], 255);
    EXPECT_EQ(upperCentre[1], 0);
    stbi_image_free(file);
    EXPECT_EQ(mismatches, 0);
    std::filesystem::remove(path);
}

TEST_F(ScreenshotTest, UnwritablePathReportsAnError) {
    std::string err;
    EXPECT_FALSE(SaveScreenshot("/nonexistent-dir/shot.png", kViewW, kViewH, &err));
    EXPECT_FALSE(err.empty());
}
