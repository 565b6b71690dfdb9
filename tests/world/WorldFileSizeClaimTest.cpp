// A world file whose header announces far more cells than its few bytes could hold.
// Seen with fuzz/WorldFileFuzz, which now runs with a 64 MiB limit per allocation: a
// 25-byte file naming the largest world (1024 x 256 x 1024) made Decode allocate and
// clear all 256 MiB of cells before it found that the stream held none, seconds of
// work under the sanitizers. Deflate packs at most 1032 bytes into one, so such a
// file is now refused from its size alone.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "world/WorldFile.h"

namespace {

std::vector<uint8_t> Header(int32_t x, int32_t y, int32_t z, int32_t chunk) {
    std::vector<uint8_t> c;
    for (int32_t v : {int32_t(1), x, y, z, chunk}) {
        for (int i = 0; i < 4; ++i) c.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    }
    return c;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& content, int level) {
    uLongf size = compressBound(uLong(content.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, content.data(), uLong(content.size()), level), Z_OK);
    out.resize(size);
    return out;
}

TEST(WorldFileSizeClaim, FewBytesAnnouncingAHugeWorldAreRefusedFromTheirSize) {
    struct {
        int32_t x, y, z;
        size_t cellsGiven;
        const char* cells;
    } cases[] = {
        {1024, 256, 1024, 0, "268435456"},
        {1024, 256, 1024, 4096, "268435456"},
        {512, 64, 512, 100, "16777216"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y) + " x " + std::to_string(c.z));
        std::vector<uint8_t> content = Header(c.x, c.y, c.z, 16);
        content.resize(content.size() + c.cellsGiven, 0);
        std::vector<uint8_t> file = Deflate(content, 9);
        WorldFileResult r = WorldFile::Decode(file);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "file of " + std::to_string(file.size()) + " bytes is too short to hold " + c.cells + " cells");
    }
}

TEST(WorldFileSizeClaim, TheBestCompressedWholeWorldsStillLoad) {
    // One id throughout packs as tightly as deflate can, at the fast level the game
    // saves with and at the tightest one.
    for (int level : {1, 9}) {
        for (uint8_t id : {uint8_t(0), uint8_t(2)}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", id " + std::to_string(id));
            std::vector<uint8_t> content = Header(1024, 256, 32, 16);
            content.resize(content.size() + size_t(1024) * 256 * 32, id);
            std::vector<uint8_t> file = Deflate(content, level);
            WorldFileResult r = WorldFile::Decode(file);
            ASSERT_TRUE(r.ok) << r.error << " (" << file.size() << " bytes)";
            EXPECT_EQ(r.content.grid.sizeX, 1024);
            EXPECT_EQ(r.content.grid.cells[r.content.grid.size() - 1], id);
        }
    }
}

} // namespace
