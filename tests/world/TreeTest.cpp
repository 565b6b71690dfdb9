#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/world/WorldFixture.h"
#include "world/G_World.h"

namespace {

// A world of the given size with stone up to and including y = floorTop.
G_World FlatWorld(int x, int y, int z, int floorTop) {
    G_World w;
    w._worldX = x, w._worldY = y, w._worldZ = z;
    w._data = BlockGrid(x, y, z);
    for (int cx = 0; cx < x; ++cx)
        for (int cy = 0; cy <= floorTop && cy < y; ++cy)
            for (int cz = 0; cz < z; ++cz) w._data.at(cx, cy, cz) = 2;
    return w;
}

std::map<int, int> Census(const BlockGrid& g) {
    std::map<int, int> n;
    for (uint8_t c : g.cells) ++n[c];
    return n;
}

TEST(Trees, OneTreeIsATrunkOfFiveWithTwoWideLayersAndACap) {
    G_World w = FlatWorld(16, 16, 16, 3);
    w.CreateTree({8.7f, 4.2f, 8.1f});  // truncated to (8, 4, 8)
    for (int y = 4; y <= 8; ++y) EXPECT_EQ(w.Block(8, y, 8), 3) << y;
    EXPECT_EQ(w.Block(8, 9, 8), 4);  // the cap covers the trunk's top
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dz = -2; dz <= 2; ++dz) {
            for (int y : {7, 8}) {
                if (dx || dz) {
                    EXPECT_EQ(w.Block(8 + dx, y, 8 + dz), 4) << dx << "," << y << "," << dz;
                }
            }
            bool cap = std::abs(dx) <= 1 && std::abs(dz) <= 1;
            EXPECT_EQ(w.Block(8 + dx, 9, 8 + dz), cap ? 4 : 0);
            EXPECT_EQ(w.Block(8 + dx, 10, 8 + dz), 0);
        }
    }
    std::map<int, int> n = Census(w._data);
    EXPECT_EQ(n[3], 5);
    EXPECT_EQ(n[4], 24 + 24 + 9);
}

TEST(Trees, OnlyAirIsEverOverwritten) {
    G_World w = FlatWorld(16, 16, 16, 3);
    w._data.at(8, 6, 8) = 6;   // in the trunk's way
    w._data.at(6, 7, 6) = 2;   // in the crown's way
    w.CreateTree({8, 4, 8});
    EXPECT_EQ(w.Block(8, 6, 8), 6);
    EXPECT_EQ(w.Block(8, 7, 8), 3);
    EXPECT_EQ(w.Block(6, 7, 6), 2);
    EXPECT_EQ(w.Block(8, 3, 8), 2);
}

TEST(Trees, TreesAtTheEdgesAreClippedToTheGrid) {
    // Corners, sides and the top of a small world: every write must stay inside
    // (the sanitizer build checks that), and what is inside still grows.
    G_World w = FlatWorld(6, 8, 6, 1);
    w.CreateTree({0, 2, 0});
    std::map<int, int> n = Census(w._data);
    EXPECT_EQ(n[3], 5);
    EXPECT_EQ(n[4], 8 + 8 + 4);  // the quarter of each layer that is inside
    w.CreateTree({5, 5, 5});     // trunk 5..7 inside, its top and the crown above the world
    w.CreateTree({-2, 2, 2});    // trunk outside, the crown's edge reaches x = 0
    w.CreateTree({2, 8, 2});     // standing on top of the world: nothing inside
    w.CreateTree({1e9f, 0, 0});  // too far to have a cell
    for (int y = 5; y <= 7; ++y) EXPECT_EQ(w.Block(5, y, 5), 3);
    EXPECT_EQ(w.Block(0, 5, 4), 4);
    EXPECT_EQ(w.Block(0, 6, 3), 4);
    n = Census(w._data);
    EXPECT_EQ(n[3], 5 + 3);
    EXPECT_EQ(n[4], 20 + 4);
}

TEST_F(WorldFixture, TreesStandOnTheLatticeOnTheGround) {
    G_World& w = StartWorld();
    int trees = 0;
    for (int x = 0; x < 128; ++x) {
        for (int z = 0; z < 128; ++z) {
            for (int y = 1; y < 32; ++y) {
                if (w.Block(x, y, z) != 3 || w.Block(x, y - 1, z) == 3) continue;
                // The lowest trunk cell: on a lattice point, on the ground, five high.
                ++trees;
                EXPECT_EQ(x % 5, 0);
                EXPECT_EQ(z % 5, 0);
                EXPECT_GE(x, 5);
                EXPECT_LE(x, 120);
                EXPECT_GE(z, 5);
                EXPECT_LE(z, 120);
                uint8_t below = w.Block(x, y - 1, z);
                EXPECT_TRUE(below == 1 || below == 2 || below == 6) << int(below);
                for (int i = 1; i < 5; ++i) EXPECT_EQ(w.Block(x, y + i, z), 3);
            }
        }
    }
    // 576 lattice points, one in three on average: far outside this is a broken draw.
    EXPECT_GT(trees, 140);
    EXPECT_LT(trees, 250);
}

TEST_F(WorldFixture, NarrowWorldsGetNoTrees) {
    G_World& w = StartWorld({.x = 10, .y = 32, .z = 128});
    EXPECT_EQ(std::count(w._data.cells.begin(), w._data.cells.end(), 3), 0);
    EXPECT_EQ(std::count(w._data.cells.begin(), w._data.cells.end(), 4), 0);
}

} // namespace
