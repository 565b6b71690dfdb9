#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "art/PixelArt.h"

using namespace pf;
using namespace pixel_art;

namespace {

// Pixels of a tile, in image coordinates (y up from the bottom row).
template <typename F>
void ForTile(atlas::Tile t, F f) {
    for (int y = 0; y < atlas::kTileSize; ++y)
        for (int x = 0; x < atlas::kTileSize; ++x) f(t.column * atlas::kTileSize + x, t.row * atlas::kTileSize + y);
}

int CountAlpha(const Image& img, atlas::Tile t, bool opaque) {
    int n = 0;
    ForTile(t, [&](int x, int y) { n += opaque ? img.At(x, y).a == 255 : img.At(x, y).a == 0; });
    return n;
}

glm::vec3 MeanRgb(const Image& img, int x0, int y0, int w, int h) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const Rgba c = img.At(x, y);
            sum += glm::vec3(c.r, c.g, c.b);
        }
    return sum / float(w * h);
}

// The left edge of a tile of the bottom row, in pixels.
int Left(atlas::Tile t) { return t.column * atlas::kTileSize; }

const Image& Atlas() {
    static const Image atlas = MakeBlockAtlas();
    return atlas;
}

} // namespace

TEST(PixelArtTest, AtlasTilesSitInTheBottomRowOfThePicture) {
    const Image& img = Atlas();
    ASSERT_EQ(img.width(), 256);
    ASSERT_EQ(img.height(), 256);
    // Row 0 is v 0..1/16: the bottom 16 rows of the picture. Stone fills tile
    // (1, 0) there while the same column at the top of the picture is empty.
    EXPECT_EQ(CountAlpha(img, atlas::kStone, true), 256);
    EXPECT_EQ(CountAlpha(img, atlas::Tile{1, 15}, false), 256);
    EXPECT_EQ(CountAlpha(img, atlas::Tile{0, 0}, false), 256);
    EXPECT_EQ(atlas::UvMin(atlas::kStone), glm::vec2(1.0f / 16, 0.0f));
    EXPECT_EQ(atlas::UvMax(atlas::kIron), glm::vec2(10.0f / 16, 1.0f / 16));
}

TEST(PixelArtTest, BlockTilesAreOpaqueExceptLeavesAndMeat) {
    const Image& img = Atlas();
    for (atlas::Tile t : {atlas::kStone, atlas::kDirtTop, atlas::kDirtSide, atlas::kTrunkSide, atlas::kTrunkTop,
                          atlas::kIron})
        EXPECT_EQ(CountAlpha(img, t, true), 256) << "tile " << t.column;
    // Leaves: mostly leaf with a sprinkling of see-through holes for alpha test.
    const int holes = CountAlpha(img, atlas::kLeaves, false);
    EXPECT_GE(holes, 10);
    EXPECT_LE(holes, 80);
    EXPECT_EQ(holes + CountAlpha(img, atlas::kLeaves, true), 256);
    // Meat: a sprite, transparent round about, red in the middle.
    EXPECT_EQ(img.At(Left(atlas::kMeat), 0).a, 0);
    EXPECT_EQ(img.At(Left(atlas::kMeat) + 15, 15).a, 0);
    const Rgba middle = img.At(Left(atlas::kMeat) + 8, 7);
    EXPECT_EQ(middle.a, 255);
    EXPECT_GT(middle.r, middle.g + 60);
}

TEST(PixelArtTest, TilesLookLikeWhatTheyAre) {
    const Image& img = Atlas();
    const glm::vec3 stone = MeanRgb(img, Left(atlas::kStone), 0, 16, 16);
    EXPECT_LT(glm::abs(stone.x - stone.z), 12.0f) << "stone is grey";
    const glm::vec3 grass = MeanRgb(img, Left(atlas::kDirtTop), 0, 16, 16);
    EXPECT_GT(grass.y, grass.x + 30);
    // Dirt side: green fringe along its top rows (high v), brown below.
    const glm::vec3 fringe = MeanRgb(img, Left(atlas::kDirtSide), 15, 16, 1);
    const glm::vec3 earth = MeanRgb(img, Left(atlas::kDirtSide), 0, 16, 8);
    EXPECT_GT(fringe.y, fringe.x + 30);
    EXPECT_GT(earth.x, earth.y + 15);
    EXPECT_GT(earth.y, earth.z);
    const glm::vec3 iron = MeanRgb(img, Left(atlas::kIron), 0, 16, 16);
    EXPECT_GT(iron.z, iron.x + 10) << "iron is blue-grey";
}

TEST(PixelArtTest, ArtIsDeterministic) {
    EXPECT_EQ(MakeBlockAtlas().bytes(), Atlas().bytes());
    EXPECT_EQ(MakeWallTexture().bytes(), MakeWallTexture().bytes());
    EXPECT_EQ(MakeCrackTextures()[2].bytes(), MakeCrackTextures()[2].bytes());
}

TEST(PixelArtTest, CracksGrowStageByStage) {
    const auto stages = MakeCrackTextures();
    int previous = 0;
    for (size_t s = 0; s < stages.size(); ++s) {
        ASSERT_EQ(stages[s].width(), 16);
        int dark = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (stages[s].At(x, y).a < 200) continue;
                ++dark;
                if (s + 1 < stages.size()) {
                    EXPECT_GE(stages[s + 1].At(x, y).a, 200) << "crack kept at " << x << "," << y;
                }
            }
        EXPECT_GT(dark, previous + 3) << "stage " << s;
        previous = dark;
    }
    EXPECT_LT(previous, 128) << "still mostly transparent";
}

TEST(PixelArtTest, WallIsOpaqueAndTilesSeamlessly) {
    const Image wall = MakeWallTexture();
    ASSERT_EQ(wall.width(), 32);
    ASSERT_EQ(wall.height(), 32);
    for (size_t i = 3; i < wall.bytes().size(); i += 4) ASSERT_EQ(wall.bytes()[i], 255);
    // Mortar lines run across the wrap: the bottom row is mortar like every
    // brick course boundary, so stacking copies keeps the bond.
    for (int x = 0; x < 32; ++x) EXPECT_LT(wall.At(x, 0).r, 50) << x;
}

TEST(PixelArtTest, SavesAndReloadsAsPng) {
    // Written next to the build for looking at: <build>/pixelart/*.png.
    const std::filesystem::path dir = std::filesystem::path(CUBECLAW_BINARY_DIR) / "pixelart";
    std::filesystem::create_directories(dir);
    const auto cracks = MakeCrackTextures();
    const std::pair<std::string, const Image*> files[] = {
        {"atlas.png", &Atlas()}, {"crack0.png", &cracks[0]}, {"crack1.png", &cracks[1]}, {"crack2.png", &cracks[2]}};
    for (const auto& [name, image] : files) {
        std::string err;
        const std::string path = (dir / name).string();
        ASSERT_TRUE(SavePng(*image, path, &err)) << err;
        Image back;
        ASSERT_TRUE(LoadPng(path, &back, &err)) << err;
        EXPECT_EQ(back.width(), image->width());
        EXPECT_EQ(back.bytes(), image->bytes()) << name;
    }
    const Image wall = MakeWallTexture();
    std::string err;
    EXPECT_TRUE(SavePng(wall, (dir / "wall.png").string(), &err)) << err;
    Image missing;
    EXPECT_FALSE(LoadPng((dir / "no-such.png").string(), &missing, &err));
    EXPECT_NE(err.find("no-such.png"), std::string::npos);
}
