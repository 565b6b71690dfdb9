// Which chunks may be left out as unseen, on small hand-built grids of 4-cell
// chunks: a chunk behind solid rock is, one seen through a gap is not, and a chunk
// only reached round a bend that a straight line cannot take is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/BlockKinds.h"
#include "world/ChunkLinks.h"
#include "world/ChunkVisibility.h"

namespace {

constexpr int kSize = 4;
using namespace chunk_side;

uint8_t Bits(std::initializer_list<int> sides) {
    uint8_t b = 0;
    for (int s : sides) b |= uint8_t(1 << s);
    return b;
}

// A world of `chunks` chunks, all stone; `Air` opens boxes of cells.
struct World {
    BlockGrid cells;
    explicit World(glm::ivec3 chunks) : cells(chunks.x * kSize, chunks.y * kSize, chunks.z * kSize) {
        std::fill(cells.cells.begin(), cells.cells.end(), BlockStone::kId);
    }
    void Fill(glm::ivec3 lo, glm::ivec3 hi, uint8_t id) {
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) cells.at(x, y, z) = id;
    }
    void Air(glm::ivec3 lo, glm::ivec3 hi) { Fill(lo, hi, BlockAir::kId); }
    // An open chunk (all air).
    void OpenChunk(glm::ivec3 c) { Air(c * kSize, c * kSize + (kSize - 1)); }
    ChunkVisibility Visibility() const {
        const glm::ivec3 chunks(cells.sizeX / kSize, cells.sizeY / kSize, cells.sizeZ / kSize);
        ChunkVisibility v;
        v.Reset(chunks, kSize);
        for (int x = 0; x < chunks.x; ++x)
            for (int y = 0; y < chunks.y; ++y)
                for (int z = 0; z < chunks.z; ++z)
                    v.SetLinks({x, y, z}, LinksOf(cells, glm::ivec3(x, y, z) * kSize, kSize));
        return v;
    }
};

// The chunks seen along x (y = z = 0) as a string: '#' seen, '.' left out.
std::string SeenRow(const ChunkVisibility& v, int z = 0) {
    std::string row;
    for (int x = 0; x < v.size().x; ++x) row += v.Seen({x, 0, z}) ? '#' : '.';
    return row;
}

TEST(ChunkLinksTest, SidesJoinedBySeeThroughCells) {
    struct Case {
        const char* name;
        std::function<void(World&)> carve;
        std::array<uint8_t, 6> reach;
    };
    const uint8_t xx = Bits({kLowX, kHighX});
    const uint8_t xz = Bits({kLowX, kHighZ});
    const std::vector<Case> cases = {
        {"solid rock joins nothing", [](World&) {}, {0, 0, 0, 0, 0, 0}},
        {"open air joins everything", [](World& w) { w.OpenChunk({0, 0, 0}); }, ChunkLinks::Open().reach},
        {"a tunnel along x joins its two ends only", [](World& w) { w.Air({0, 1, 1}, {3, 1, 1}); },
         {xx, xx, 0, 0, 0, 0}},
        {"a bend joins low x to high z", [](World& w) { w.Air({0, 1, 1}, {1, 1, 1}), w.Air({1, 1, 1}, {1, 1, 3}); },
         {xz, 0, 0, 0, 0, xz}},
        {"two pockets that do not meet join nothing across",
         [](World& w) { w.Air({0, 1, 1}, {1, 1, 1}), w.Air({3, 1, 1}, {3, 1, 1}); },
         {Bits({kLowX}), Bits({kHighX}), 0, 0, 0, 0}},
        {"leaves are seen through",
         [](World& w) { w.Air({0, 1, 1}, {3, 1, 1}), w.Fill({2, 1, 1}, {2, 1, 1}, BlockTreeLeave::kId); },
         {xx, xx, 0, 0, 0, 0}},
        {"dirt and trunks are not",
         [](World& w) { w.Air({0, 1, 1}, {3, 1, 1}), w.Fill({2, 1, 1}, {2, 1, 1}, BlockTree::kId); },
         {Bits({kLowX}), Bits({kHighX}), 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        World w({1, 1, 1});
        c.carve(w);
        EXPECT_EQ(LinksOf(w.cells, {0, 0, 0}, kSize).reach, c.reach) << c.name;
    }
}

TEST(ChunkLinksTest, CellsOutsideTheGridAreSolid) {
    World w({1, 1, 1});
    w.OpenChunk({0, 0, 0});
    // A chunk whose far half lies past the grid's end: only its inside half is open.
    const ChunkLinks links = LinksOf(w.cells, {2, 0, 0}, kSize);
    EXPECT_TRUE(links.Joins(kLowX, kHighY));
    EXPECT_FALSE(links.Joins(kLowX, kHighX));
}

// The links by plain search, one cell at a time, to hold the word-wide search to.
ChunkLinks ReferenceLinks(const BlockGrid& cells, glm::ivec3 first, int size) {
    ChunkLinks links;
    std::vector<int> seen(size_t(size) * size_t(size) * size_t(size), 0);
    auto at = [&](glm::ivec3 c) { return (size_t(c.x) * size_t(size) + size_t(c.y)) * size_t(size) + size_t(c.z); };
    auto open = [&](glm::ivec3 c) {
        const glm::ivec3 w = first + c;
        return cells.contains(w.x, w.y, w.z) && SeeThroughCell(cells.at(w.x, w.y, w.z));
    };
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z) {
                if (seen[at({x, y, z})] || !open({x, y, z})) continue;
                std::vector<glm::ivec3> todo{{x, y, z}};
                seen[at({x, y, z})] = 1;
                uint8_t sides = 0;
                while (!todo.empty()) {
                    const glm::ivec3 c = todo.back();
                    todo.pop_back();
                    for (int axis = 0; axis < 3; ++axis) {
                        if (c[axis] == 0) sides |= uint8_t(1 << (2 * axis));
                        if (c[axis] == size - 1) sides |= uint8_t(1 << (2 * axis + 1));
                        for (int d : {-1, 1}) {
                            glm::ivec3 nb = c;
                            nb[axis] += d;
                            if (nb[axis] < 0 || nb[axis] >= size || seen[at(nb)] || !open(nb)) continue;
                            seen[at(nb)] = 1;
                            todo.push_back(nb);
                        }
                    }
                }
                for (int s = 0; s < 6; ++s)
                    if (sides >> s & 1) links.reach[size_t(s)] |= sides;
            }
    return links;
}

TEST(ChunkLinksTest, SameAsAPlainSearchOnRandomRock) {
    // Rock with a share of air from sparse (pockets) to most (open ground), and a
    // chunk wider than a word, which takes the cell-by-cell search.
    uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int size : {16, 16, 16, 16, 16, 16, 16, 16, 5, 65}) {
        BlockGrid cells(size + 1, size, size);  // the chunk reaches past the grid's end in x and z
        const uint32_t airShare = next() % 90 + 5;
        for (uint8_t& c : cells.cells) c = next() % 100 < airShare ? BlockAir::kId : BlockStone::kId;
        const glm::ivec3 first(3, 0, 1);
        EXPECT_EQ(LinksOf(cells, first, size).reach, ReferenceLinks(cells, first, size).reach)
            << "size " << size << ", air " << airShare << " %";
    }
}

TEST(ChunkVisibilityTest, WhatTheEyeReaches) {
    struct Case {
        const char* name;
        glm::ivec3 chunks;
        std::function<void(World&)> carve;
        glm::vec3 eye;
        std::string row0, row1;  // z = 0 and z = 1 rows ("" when the grid has one)
    };
    const glm::vec3 eye(1.5f, 1.5f, 1.5f);  // in chunk (0, 0, 0)
    const std::vector<Case> cases = {
        {"a chunk behind a solid one is left out, the solid one is kept", {3, 1, 1},
         [](World& w) { w.OpenChunk({0, 0, 0}), w.OpenChunk({2, 0, 0}); }, eye, "##.", ""},
        {"a chunk seen through a gap in the solid one is kept", {3, 1, 1},
         [](World& w) { w.OpenChunk({0, 0, 0}), w.OpenChunk({2, 0, 0}), w.Air({4, 2, 2}, {7, 2, 2}); }, eye, "###",
         ""},
        {"a gap that ends inside the chunk shows nothing beyond", {3, 1, 1},
         [](World& w) { w.OpenChunk({0, 0, 0}), w.OpenChunk({2, 0, 0}), w.Air({4, 2, 2}, {6, 2, 2}); }, eye, "##.",
         ""},
        {"a gap that turns round is seen through", {3, 1, 1},
         [](World& w) {
             w.OpenChunk({0, 0, 0}), w.OpenChunk({2, 0, 0});
             w.Air({4, 2, 2}, {5, 2, 2}), w.Air({5, 2, 2}, {5, 3, 2}), w.Air({5, 3, 2}, {7, 3, 2});
         },
         eye, "###", ""},
        // Row z = 1 is open; the target (2, 0, 0) sits behind solid (1, 0, 0) and is
        // reached only by going +z, then +x, then back -z: no straight line does that.
        {"a chunk round a bend a straight line cannot take is left out", {3, 1, 2},
         [](World& w) {
             w.OpenChunk({0, 0, 0}), w.OpenChunk({2, 0, 0});
             for (int x = 0; x < 3; ++x) w.OpenChunk({x, 0, 1});
         },
         eye, "##.", "###"},
        {"the same chunk with the eye in the open row is seen", {3, 1, 2},
         [](World& w) {
             w.OpenChunk({0, 0, 0}), w.OpenChunk({2, 0, 0});
             for (int x = 0; x < 3; ++x) w.OpenChunk({x, 0, 1});
         },
         glm::vec3(1.5f, 1.5f, 5.5f), "###", "###"},
        {"chunks buried under solid ones are left out", {4, 1, 1},
         [](World& w) { w.OpenChunk({0, 0, 0}); }, eye, "##..", ""},
        // The eye within half a cell of the next chunk starts there too (the near
        // plane reaches across the side).
        {"an eye on a chunk's side looks from both chunks", {3, 1, 1},
         [](World& w) { w.OpenChunk({0, 0, 0}), w.OpenChunk({2, 0, 0}); }, glm::vec3(3.7f, 1.5f, 1.5f), "###", ""},
        {"an eye outside the grid keeps everything", {3, 1, 1}, [](World&) {}, glm::vec3(1.5f, 9.0f, 1.5f), "###",
         ""},
    };
    for (const Case& c : cases) {
        World w(c.chunks);
        c.carve(w);
        ChunkVisibility v = w.Visibility();
        v.Flood(c.eye, true);
        EXPECT_EQ(SeenRow(v, 0), c.row0) << c.name;
        if (!c.row1.empty()) EXPECT_EQ(SeenRow(v, 1), c.row1) << c.name;
    }
}

TEST(ChunkVisibilityTest, AnEyeAgainstSolidCellsKeepsEverything) {
    World w({3, 1, 1});
    w.OpenChunk({0, 0, 0});
    ChunkVisibility v = w.Visibility();
    EXPECT_EQ(v.Flood({1.5f, 1.5f, 1.5f}, false), 3);
    EXPECT_EQ(SeenRow(v), "###");
}

TEST(ChunkVisibilityTest, ChunksOutOfViewStopTheWalk) {
    // All open: only the view decides. Chunk 2 is out of view, and so is all that
    // lies beyond it along the row.
    World w({5, 1, 1});
    for (int x = 0; x < 5; ++x) w.OpenChunk({x, 0, 0});
    ChunkVisibility v = w.Visibility();
    EXPECT_EQ(v.Flood({1.5f, 1.5f, 1.5f}, true, [](glm::ivec3 c) { return c.x != 2; }), 2);
    EXPECT_EQ(SeenRow(v), "##...");
}

TEST(ChunkVisibilityTest, AChunkNotLoadedHidesNothing) {
    // Chunk 1 is solid rock in the grid, but no chunk of it stands (nothing drawn
    // there), so what lies behind it shows.
    World w({3, 1, 1});
    w.OpenChunk({0, 0, 0}), w.OpenChunk({2, 0, 0});
    ChunkVisibility v = w.Visibility();
    v.SetLinks({1, 0, 0}, ChunkLinks::Open());
    v.Flood({1.5f, 1.5f, 1.5f}, true);
    EXPECT_EQ(SeenRow(v), "###");
}

} // namespace
