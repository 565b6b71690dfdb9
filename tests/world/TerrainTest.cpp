/*
 * Checks the blocks of a generated world and the methods that read and change them. The first
 * tests fill a bare grid and compare it with the plain transcription, then look at the layer
 * values and the power table behind it. The later ones start whole worlds through the fixture and
 * cover block access, column heights, chunk grid size, trees and a refused size. Block ids here
 * are 0 for air, 1 for dirt, 2 for stone, and 3 and 4 for trees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "tests/world/ReferenceTerrain.h"
#include "tests/world/WorldFixture.h"
#include "world/G_World.h"
#include "world/Noise.h"
#include "world/PowerSteps.h"

namespace {

// The default terrain's checksum as the plain transcription computes it. If this
// moves, the noise or the fill rounds differently than it did.
constexpr uint64_t kDefaultTerrainFnv = 12758014507621688937ull;

// Runs the fill on a grid set by hand, with no trees or map part. The grid is returned as a copy,
// since w ends with the call.
BlockGrid TerrainOnly(int x, int y, int z) {
    G_World w;
    w._data = BlockGrid(x, y, z);
    w.FillTerrain();
    return w._data;
}

TEST(Terrain, WholeGridMatchesThePlainTranscription) {
    BlockGrid grid = TerrainOnly(128, 32, 128);
    std::vector<uint8_t> expected = reference::Terrain(128, 32, 128);
    ASSERT_EQ(grid.cells.size(), expected.size());
    // Safe to walk because the sizes were asserted equal. An index reads back as (x * 32 + y) *
    // 128 + z, so 5000 is x = 1, y = 7, z = 8.
    size_t firstDiff = std::mismatch(grid.cells.begin(), grid.cells.end(), expected.begin()).first - grid.cells.begin();
    EXPECT_EQ(firstDiff, expected.size()) << "first differing cell index " << firstDiff;
    EXPECT_EQ(reference::Fnv1a(expected), kDefaultTerrainFnv);
    EXPECT_EQ(reference::Fnv1a(grid.cells), kDefaultTerrainFnv);
}

TEST(Terrain, OddSizedGridMatchesThePlainTranscription) {
    // Rows that are not a whole number of batches, and a grid not a multiple of 16.
    BlockGrid grid = TerrainOnly(37, 21, 67);
    EXPECT_TRUE(grid.cells == reference::Terrain(37, 21, 67));
}

TEST(Terrain, LayerValuesStayInTheirRanges) {
    // Starting values lie far outside the possible results, so the first sample replaces them.
    int lo[3] = {99, 99, 99}, hi[3] = {-99, -99, -99};
    for (int x = 0; x < 128; ++x) {
        for (int z = 0; z < 128; ++z) {
            int v[3] = {G_World::PerlinNoise(x, 0, z, 10, 3, 1.2f), G_World::PerlinNoise(x, 300, z, 20, 4, 0),
                        G_World::PerlinNoise(x, 100, z, 50, 3, 0)};
            for (int l = 0; l < 3; ++l) {
                ASSERT_EQ(v[l], reference::PerlinNoise(x, l == 0 ? 0 : (l == 1 ? 300 : 100), z, l == 0 ? 10 : (l == 1 ? 20 : 50),
                                                       l == 1 ? 4 : 3, l == 0 ? 1.2f : 0))
                    << "layer " << l << " at " << x << "," << z;
                lo[l] = std::min(lo[l], v[l]);
                hi[l] = std::max(hi[l], v[l]);
            }
        }
    }
    // The highest values stay below each layer's ceiling: 3^1.2 is 3.74, cut to 3, while heights 4
    // and 3 would be reached only by a sample of exactly 1.
    EXPECT_EQ(lo[0], 0);
    EXPECT_EQ(hi[0], 3);
    EXPECT_EQ(lo[1], 0);
    EXPECT_EQ(hi[1], 3);
    EXPECT_EQ(lo[2], 0);
    EXPECT_EQ(hi[2], 2);
}

TEST(Terrain, PerlinNoiseTruncatesAndTurnsNotANumberIntoZero) {
    // A negative height with a fractional power raises a negative number: not a number.
    EXPECT_EQ(G_World::PerlinNoise(3, 0, 7, 10, -3, 1.2f), 0);
    // With power 0 the result is just sample times height, cut to an int, so it can be worked out
    // here.
    float n = Noise::GetNoise(3.0 / 10.0, 0.0, 7.0 / 10.0);
    EXPECT_EQ(G_World::PerlinNoise(3, 0, 7, 10, 100, 0), int(n * 100.0f));
    EXPECT_EQ(G_World::PerlinNoise(3, 0, 7, 10, -100, 0), int(n * -100.0f));  // toward zero, not down
}

TEST(Terrain, PowerStepsAgreeWithPowEverywhereTheyAreUsed) {
    // Each step is the smallest input whose power reaches the next whole number, so the first is
    // 1.0 and counting steps replaces a call to pow.
    const PowerSteps steps(3.0f, 1.2f);
    ASSERT_EQ(steps.steps().size(), 3u);  // 3^1.2 is 3.74
    EXPECT_EQ(steps.steps()[0], 1.0f);
    // Every float near each step, where a misplaced step would show...
    for (float s : steps.steps()) {
        uint32_t at = std::bit_cast<uint32_t>(s);
        // Neighbouring bit patterns of positive floats are neighbouring floats, so this tries up
        // to 40,001 consecutive values around a step.
        for (uint32_t b = at - 20000; b <= at + 20000; ++b) {
            float v = std::bit_cast<float>(b);
            // Past 3 the table no longer applies; the fall-back has its own checks below.
            if (v > 3.0f) break;
            ASSERT_EQ(steps(v), int(std::pow(v, 1.2f))) << v;
        }
    }
    // ...an even spread over the rest, and the fall-back outside [0, 3].
    for (uint32_t b = 0; b <= std::bit_cast<uint32_t>(3.0f); b += 9973) {
        float v = std::bit_cast<float>(b);
        ASSERT_EQ(steps(v), int(std::pow(v, 1.2f))) << v;
    }
    // 3.5^1.2 is about 4.5, more than the three steps could count.
    EXPECT_EQ(steps(3.5f), 4);
    EXPECT_EQ(steps(-1.0f), 0);  // pow of a negative number: not a number, so 0
    EXPECT_EQ(steps(NAN), 0);
    // The power is about 1e36, which fits a float but not an int, so the result is held at the
    // largest int.
    EXPECT_EQ(steps(1e30f), INT32_MAX);
}

TEST(Terrain, SurfacesLieWhereTheLayersPutThem) {
    BlockGrid g = TerrainOnly(128, 32, 128);
    int stoneLo = 99, stoneHi = -1, dirtLo = 99, dirtHi = -1;
    for (int x = 0; x < 128; ++x) {
        for (int z = 0; z < 128; ++z) {
            // -1 means not found. Scanning upward, the last hit is the highest block of its kind.
            int stoneTop = -1, dirtTop = -1;
            for (int y = 0; y < 32; ++y) {
                if (g.at(x, y, z) == 2) stoneTop = y;
                if (g.at(x, y, z) == 1) dirtTop = y;
            }
            // Also fails for a column with no dirt, where dirtTop is still -1.
            ASSERT_GT(dirtTop, stoneTop) << "no dirt above the stone at " << x << "," << z;
            stoneLo = std::min(stoneLo, stoneTop), stoneHi = std::max(stoneHi, stoneTop);
            dirtLo = std::min(dirtLo, dirtTop), dirtHi = std::max(dirtHi, dirtTop);
        }
    }
    // Follows from the layer ranges: stone tops run from 10 + 0 + 0 to 10 + 3 + 3, and dirt tops
    // add 1 plus 0 to 2.
    EXPECT_GE(stoneLo, 10);
    EXPECT_LE(stoneHi, 16);
    EXPECT_GE(dirtLo, 11);
    EXPECT_LE(dirtHi, 19);
}

// Adds nothing to the fixture, but gives these tests a suite name of their own.
class WorldTest : public WorldFixture {};

TEST_F(WorldTest, ColumnWithAllLayersZeroIsStoneToTenDirtAtEleven) {
    G_World& w = StartWorld({.trees = false});
    int found = 0;
    // Both loops stop at the first matching column, so found ends as 1, or 0 if there was none.
    for (int x = 40; x < 128 && !found; ++x) {  // clear of the map part
        for (int z = 0; z < 128 && !found; ++z) {
            if (G_World::PerlinNoise(x, 0, z, 10, 3, 1.2f) || G_World::PerlinNoise(x, 300, z, 20, 4, 0) ||
                G_World::PerlinNoise(x, 100, z, 50, 3, 0))
                continue;
            ++found;
            for (int y = 0; y < 32; ++y) EXPECT_EQ(w.Block(x, y, z), y <= 10 ? 2 : (y == 11 ? 1 : 0)) << y;
            // The height is one above the topmost block: dirt at 11 gives 12.
            EXPECT_EQ(w.getHight(x, z), 12);
        }
    }
    EXPECT_EQ(found, 1);
}

TEST_F(WorldTest, BlockReadsSolidOutsideTheGrid) {
    G_World& w = StartWorld({.trees = false});
    EXPECT_EQ(w.Block(0, 0, 0), 2);
    // One cell past each face of the grid, plus the smallest int as an extreme index. They read as
    // 1, the same id as dirt.
    for (auto c : {glm::ivec3(-1, 0, 0), glm::ivec3(0, 32, 0), glm::ivec3(0, 0, 128), glm::ivec3(128, 0, 0),
                   glm::ivec3(0, -1, 0), glm::ivec3(0, 0, -1), glm::ivec3(INT32_MIN, 0, 0)}) {
        EXPECT_EQ(w.Block(c.x, c.y, c.z), 1) << c.x << "," << c.y << "," << c.z;
    }
}

TEST_F(WorldTest, HeightOfAnEmptyColumnIsZero) {
    G_World& w = StartWorld({.trees = false});
    // The column is emptied through SetBlock, then a lone block in the top cell, 31, must give
    // height 32.
    for (int y = 0; y < 32; ++y) w.SetBlock({100.0f, float(y), 90.0f}, 0);
    EXPECT_EQ(w.getHight(100, 90), 0);
    w.SetBlock({100.0f, 31.0f, 90.0f}, 2);
    EXPECT_EQ(w.getHight(100, 90), 32);
    EXPECT_EQ(w.getHight(-1, 5), 0);
    EXPECT_EQ(w.getHight(5, 128), 0);
}

TEST_F(WorldTest, SetBlockTruncatesTowardZeroAndReturnsTheOldId) {
    G_World& w = StartWorld({.trees = false});
    EXPECT_EQ(w.SetBlock({50.9f, 2.99f, 60.5f}, 6), 2);
    EXPECT_EQ(w.Block(50, 2, 60), 6);
    EXPECT_EQ(w.SetBlock({50.0f, 2.0f, 60.0f}, 0), 6);
    EXPECT_EQ(w.SetBlock({-0.5f, 0.0f, 0.0f}, 4), 2);  // -0.5 truncates to cell 0
    EXPECT_EQ(w.Block(0, 0, 0), 4);
    BlockGrid before = w._data;
    // A refused write returns 1, the id that Block gives outside the grid, and must leave the
    // cells alone. Neither 1e30 nor not-a-number can be converted to an int, so they have to be
    // caught before the cast.
    EXPECT_EQ(w.SetBlock({-1.0f, 0.0f, 0.0f}, 6), 1);
    EXPECT_EQ(w.SetBlock({0.0f, 1e30f, 0.0f}, 6), 1);
    EXPECT_EQ(w.SetBlock({NAN, 0.0f, 0.0f}, 6), 1);
    EXPECT_TRUE(w._data == before);
}

TEST_F(WorldTest, NewWorldWithoutTreesHoldsNoTrunkOrLeavesAndAnEmptyChunkGrid) {
    G_World& w = StartWorld({.trees = false});
    EXPECT_EQ(std::count_if(w._data.cells.begin(), w._data.cells.end(), [](uint8_t c) { return c == 3 || c == 4; }), 0);
    // Chunks are 16 blocks on a side: 128 / 16 = 8 and 32 / 16 = 2. Their slots start out null.
    EXPECT_EQ(w._chunks.sizeX, 8);
    EXPECT_EQ(w._chunks.sizeY, 2);
    EXPECT_EQ(w._chunks.sizeZ, 8);
    EXPECT_TRUE(std::all_of(w._chunks.cells.begin(), w._chunks.cells.end(), [](Chunk* c) { return c == nullptr; }));
    EXPECT_FALSE(pf::Log::Contains("map part"));  // the structure stamped cleanly
}

TEST_F(WorldTest, TerrainAndMapPartAreTheSameInEveryRunOnlyTreesDiffer) {
    // Each grid is copied out, so it can be compared after later worlds have been started.
    BlockGrid plain = StartWorld({.trees = false})._data;
    pf::Random::Seed(1);
    BlockGrid treesA = StartWorld()._data;
    pf::Random::Seed(2);
    BlockGrid treesB = StartWorld()._data;
    BlockGrid plainAgain = StartWorld({.trees = false})._data;
    EXPECT_TRUE(plain == plainAgain);
    EXPECT_FALSE(treesA == treesB);
    for (const BlockGrid* t : {&treesA, &treesB}) {
        for (size_t i = 0; i < plain.cells.size(); ++i) {
            uint8_t a = plain.cells[i], b = t->cells[i];
            // A tree may fill air with block 3 or 4; any other difference means that it replaced
            // ground or the map part.
            ASSERT_TRUE(a == b || (a == 0 && (b == 3 || b == 4))) << "cell " << i << ": " << int(a) << " vs " << int(b);
        }
    }
}

TEST_F(WorldTest, OutOfRangeSizeLogsAndLeavesNoGrid) {
    G_World& w = StartWorld({.x = 0});
    EXPECT_TRUE(pf::Log::Contains("world: cannot create a world: size 0 x 32 x 128 is not positive"));
    // With no cells, even (0, 0, 0) lies outside the grid and reads as 1.
    EXPECT_EQ(w._data.size(), 0u);
    EXPECT_EQ(w.Block(0, 0, 0), 1);
}

} // namespace
