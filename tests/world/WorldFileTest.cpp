/*
 * Checks that worlds survive being written and read back, that bad input is refused with a stated
 * reason, and that a refusal leaves world and disk as they were. Most tests start a world in the
 * fixture's own data directory, save or load it through G_World, then compare grids, file bytes
 * and log lines. Others call WorldFile directly, or build damaged files by inflating, patching and
 * deflating the bytes themselves. LoadSave takes true to load and false to save. StartWorld throws
 * away the previous engine, so a grid needed later is copied first, and the log is shared, so
 * tests clear it just before the call whose messages they check.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/world/WorldFixture.h"
#include "world/Chunk.h"
#include "world/WorldFile.h"

using pf::Log;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty vector, not an error, so callers that index the
// result check its size first or compare it whole.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The limit is the output capacity and must be at least the content's full length, otherwise
// uncompress2 reports a full buffer and the expectation fails. On return size holds the real
// length, to which the buffer is cut.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& file, size_t limit) {
    std::vector<uint8_t> out(limit);
    uLongf size = uLongf(limit);
    uLong used = uLong(file.size());
    EXPECT_EQ(uncompress2(out.data(), &size, file.data(), &used), Z_OK);
    out.resize(size);
    return out;
}

// Compresses without looking at the content, so a test can wrap a broken world in a valid stream
// with a correct checksum. compressBound gives the worst-case size, so the output buffer cannot be
// too small.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& content) {
    uLongf size = compressBound(uLong(content.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, content.data(), uLong(content.size()), 1), Z_OK);
    out.resize(size);
    return out;
}

// Overwrites four bytes, lowest first, and needs at + 4 to lie within the vector. The cast to
// unsigned keeps the shift on bit patterns for negative values: -32 becomes E0 FF FF FF.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

class WorldFileTest : public WorldFixture {
protected:
    std::string WorldDat() const { return dir.file("world.dat"); }
    // Temporaries of world.dat writes left in the folder.
    int TempFiles() const {
        int n = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(WorldDat()).parent_path())) {
            // The prefix match counts a temporary whatever suffix follows; the bool adds 0 or 1.
            n += e.path().filename().string().starts_with("world.dat.tmp");
        }
        return n;
    }
};

TEST_F(WorldFileTest, DefaultWorldRoundTripsThroughTheDataDirectory) {
    G_World& w = StartWorld();
    EXPECT_EQ(G_World::WorldFilePath(), WorldDat());
    ASSERT_TRUE(w.LoadSave(false));
    ASSERT_TRUE(fs::exists(WorldDat()));
    EXPECT_EQ(TempFiles(), 0);

    BlockGrid saved = w._data;
    // The world is shrunk to 8 cells a side so that a load that changed nothing could not pass the
    // comparisons below.
    w._data = BlockGrid(8, 8, 8);
    w._worldX = w._worldY = w._worldZ = 8;
    ASSERT_TRUE(w.LoadSave(true));
    EXPECT_TRUE(w._data == saved);
    EXPECT_EQ(w._worldX, 128);
    EXPECT_EQ(w._worldY, 32);
    EXPECT_EQ(w._worldZ, 128);
    EXPECT_EQ(w._chunkSize, 16);
    // With chunks of 16, 128 x 32 x 128 cells give 8 x 2 x 8 chunks.
    EXPECT_EQ(w._chunks.sizeX * w._chunks.sizeY * w._chunks.sizeZ, 8 * 2 * 8);
}

TEST_F(WorldFileTest, LoadingDropsTheChunksOfTheOldGrid) {
    G_World& w = StartWorld({.x = 32, .y = 32, .z = 32});
    ASSERT_TRUE(w.LoadSave(false));
    pf::GameObject* shown = engine->CreateObject("chunk");
    // A 32-cell side has two chunks of 16, so index 1 is the last valid one. The load has to
    // destroy the chunk's object as well as clear the pointer, so shown must not be used after it.
    w._chunks.at(1, 0, 1) = shown->AddComponent<Chunk>();
    ASSERT_TRUE(w.LoadSave(true));
    EXPECT_EQ(engine->Find("chunk"), nullptr);
    EXPECT_TRUE(std::all_of(w._chunks.cells.begin(), w._chunks.cells.end(), [](Chunk* c) { return c == nullptr; }));
}

TEST_F(WorldFileTest, LayoutIsOneZlibStreamOfHeaderAndCellsYInnermost) {
    G_World& w = StartWorld({.trees = false});
    w.SetBlock({1, 0, 0}, 6);
    w.SetBlock({0, 1, 0}, 4);
    w.SetBlock({0, 0, 1}, 3);
    ASSERT_TRUE(w.LoadSave(false));
    std::vector<uint8_t> file = ReadFile(WorldDat());
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file[0], 0x78);  // a zlib header
    EXPECT_EQ((file[0] * 256 + file[1]) % 31, 0);
    // The limit only has to exceed the expected 20 header bytes plus 128 * 32 * 128 = 524288
    // cells, 524308 in all.
    std::vector<uint8_t> content = Inflate(file, 600000);
    ASSERT_EQ(content.size(), 524308u);
    // Five little-endian 32-bit integers: data version 0, sizes 128, 32 and 128, chunk size 16.
    const std::vector<uint8_t> header = {0, 0, 0, 0, 0x80, 0, 0, 0, 0x20, 0, 0, 0, 0x80, 0, 0, 0, 0x10, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(content.begin(), content.begin() + 20), header);
    // A cell sits at 20 + (x * 128 + z) * 32 + y, so one step in x skips 4096 bytes (20 + 4096 =
    // 4116), one in z skips 32 and one in y skips 1. Three different ids show up any swapped axes.
    EXPECT_EQ(content[4116], 6);  // cell (1, 0, 0)
    EXPECT_EQ(content[21], 4);    // cell (0, 1, 0)
    EXPECT_EQ(content[20 + 32], 3);  // cell (0, 0, 1)
    EXPECT_EQ(content[20], 2);
}

TEST_F(WorldFileTest, OtherSizesReadBackWithTheirChunkGrid) {
    G_World& w = StartWorld({.x = 64, .y = 32, .z = 64, .chunkSize = 16});
    BlockGrid saved = w._data;
    ASSERT_TRUE(w.LoadSave(false, dir.file("small.dat")));

    // This ends the first world, so w is not used from here on; the comparison relies on the copy
    // in saved.
    G_World& other = StartWorld();
    ASSERT_TRUE(other.LoadSave(true, dir.file("small.dat")));
    EXPECT_EQ(other._worldX, 64);
    EXPECT_EQ(other._worldZ, 64);
    EXPECT_TRUE(other._data == saved);
    EXPECT_EQ(other._chunks.sizeX, 4);
    EXPECT_EQ(other._chunks.sizeY, 2);
    EXPECT_EQ(other._chunks.sizeZ, 4);
    // x = 64 is one past the last cell of the loaded world, where Block answers 1.
    EXPECT_EQ(other.Block(64, 0, 0), 1);
}

TEST_F(WorldFileTest, BytesAfterTheStreamAreIgnored) {
    // A file written in place over a longer one keeps the old tail after the stream.
    G_World& w = StartWorld();
    ASSERT_TRUE(w.LoadSave(false));
    std::vector<uint8_t> longer = ReadFile(WorldDat());
    std::vector<uint8_t> shorter = WorldFile::Encode(BlockGrid(16, 16, 16), {3, 16});
    // The copy below writes into longer without growing it, so a shorter stream is a precondition
    // as well as the point of the test.
    ASSERT_LT(shorter.size(), longer.size());
    std::copy(shorter.begin(), shorter.end(), longer.begin());
    WriteFile(WorldDat(), longer);
    ASSERT_TRUE(w.LoadSave(true));
    EXPECT_EQ(w._worldX, 16);
    EXPECT_EQ(w.dataVersion(), 3);
    EXPECT_EQ(std::count(w._data.cells.begin(), w._data.cells.end(), 0), 16 * 16 * 16);
}

// A damaged file in its content's terms: what to do to the content or the file.
struct Damage {
    const char* name;
    // An empty function means that stage is left undamaged.
    std::function<void(std::vector<uint8_t>& content)> content;  // before compression
    std::function<void(std::vector<uint8_t>& file)> file;        // after
    // Looked for as part of the log line, right after the file's path.
    const char* error;
};

TEST_F(WorldFileTest, DamagedFilesLeaveTheWorldUnchangedAndSayWhy) {
    // Each case starts from a 32 x 32 x 32 world with chunks of 16: 20 header bytes and 32768
    // cells. PutInt offsets 4, 8 and 16 are the x size, the y size and the chunk size. The unknown
    // id goes to 20 + 5 * 32 + 7, which is x 0, z 5, y 7. Sizes are changed without adjusting the
    // cells, yet the size or chunk message is expected, so the header has to be judged before the
    // cell count.
    const Damage cases[] = {
        {"truncated", nullptr, [](auto& f) { f.resize(f.size() / 2); }, "compressed data ends early"},
        {"no trailer", nullptr, [](auto& f) { f.resize(f.size() - 3); }, "compressed data ends early"},
        {"empty", nullptr, [](auto& f) { f.clear(); }, "compressed data ends early"},
        {"not zlib", nullptr, [](auto& f) { f.assign(5000, 'x'); }, "not a valid zlib stream"},
        {"bad checksum", nullptr, [](auto& f) { f[f.size() - 1] ^= 0xff; }, "not a valid zlib stream"},
        {"short header", [](auto& c) { c.resize(12); }, nullptr, "content ends after 12 of the 20 header bytes"},
        {"zero size", [](auto& c) { PutInt(c, 8, 0); }, nullptr, "size 32 x 0 x 32 is not positive"},
        {"negative size", [](auto& c) { PutInt(c, 4, -32); }, nullptr, "size -32 x 32 x 32 is not positive"},
        {"absurd size", [](auto& c) { PutInt(c, 4, 1 << 30); }, nullptr, "size 1073741824 x 32 x 32 exceeds 1024 x 256 x 1024"},
        {"zero chunk size", [](auto& c) { PutInt(c, 16, 0); }, nullptr, "chunk size 0 is not positive"},
        {"chunk larger than the world", [](auto& c) { PutInt(c, 16, 64); }, nullptr, "chunk size 64 leaves no whole chunk"},
        {"chunk size 1", [](auto& c) { PutInt(c, 16, 1); }, nullptr, "chunk size 1 is below 4"},
        {"chunk size 2", [](auto& c) { PutInt(c, 16, 2); }, nullptr, "chunk size 2 is below 4"},
        {"chunk size not dividing", [](auto& c) { PutInt(c, 16, 12); }, nullptr,
         "chunk size 12 does not divide a world of 32 x 32 x 32"},
        {"one side not divided", [](auto& c) { PutInt(c, 8, 24); PutInt(c, 16, 16); }, nullptr,
         "chunk size 16 does not divide a world of 32 x 24 x 32"},
        {"unknown id", [](auto& c) { c[20 + 5 * 32 + 7] = 5; }, nullptr, "cell (0, 7, 5) holds unknown block id 5"},
        {"cells missing", [](auto& c) { c.resize(c.size() - 100); }, nullptr, "content ends after 32668 of 32768 cells"},
        {"cells to spare", [](auto& c) { c.push_back(0); }, nullptr, "content holds more bytes than its 32768 cells"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        G_World& w = StartWorld({.x = 32, .y = 32, .z = 32});
        // Content damage comes before compression, so the stream itself stays valid and the
        // refusal must come from the content checks; file damage comes after it and hits the
        // stream.
        std::vector<uint8_t> content = WorldFile::EncodeContent(w._data, {0, 16});
        if (d.content) d.content(content);
        std::vector<uint8_t> file = Deflate(content);
        if (d.file) d.file(file);
        WriteFile(WorldDat(), file);

        BlockGrid before = w._data;
        // Drops anything logged while the world started, because exactly one line is expected from
        // the load.
        Log::Clear();
        EXPECT_FALSE(w.LoadSave(true));
        EXPECT_TRUE(w._data == before);
        EXPECT_EQ(w._worldX, 32);
        EXPECT_EQ(w._chunkSize, 16);
        EXPECT_EQ(w._chunks.sizeX, 2);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].level, pf::LogLevel::Error);
        EXPECT_NE(Log::Lines()[0].text.find("world file " + WorldDat() + ": " + d.error), std::string::npos)
            << Log::Lines()[0].text;
    }
}

TEST_F(WorldFileTest, MissingFileIsReportedAndNotCreated) {
    G_World& w = StartWorld({.x = 32, .y = 32, .z = 32});
    BlockGrid before = w._data;
    Log::Clear();
    EXPECT_FALSE(w.LoadSave(true));
    EXPECT_TRUE(Log::Contains("world file " + WorldDat() + ": file not found"));
    EXPECT_FALSE(fs::exists(WorldDat()));
    EXPECT_TRUE(w._data == before);
    // A load must not create the missing folder on the way to the missing file either.
    EXPECT_FALSE(w.LoadSave(true, dir.file("slot1/world.dat")));
    EXPECT_FALSE(fs::exists(dir.file("slot1")));
}

TEST_F(WorldFileTest, SavingReplacesTheOldFileWhole) {
    G_World& w = StartWorld({.x = 32, .y = 32, .z = 32});
    // The old file is 1 MiB, far longer than a world of 32788 uncompressed bytes, so writing in
    // place would leave a tail and fail the byte comparison.
    WriteFile(WorldDat(), std::vector<uint8_t>(1 << 20, 0xAB));
    ASSERT_TRUE(w.LoadSave(false));
    EXPECT_EQ(ReadFile(WorldDat()), WorldFile::Encode(w._data, {0, 16}));
    EXPECT_EQ(TempFiles(), 0);
    // A directory that is not there: nothing written, the reason logged.
    Log::Clear();
    EXPECT_FALSE(w.LoadSave(false, dir.file("nowhere/world.dat")));
    EXPECT_TRUE(Log::Contains("world file " + dir.file("nowhere/world.dat") + ": cannot create"));
}

TEST_F(WorldFileTest, AWorldTheReaderWouldRefuseIsNotSaved) {
    G_World& w = StartWorld({.x = 32, .y = 32, .z = 32});
    // SetBlock stores the unregistered id 5, so it is the save that has to refuse it, before a
    // file appears.
    w.SetBlock({3, 4, 5}, 5);
    Log::Clear();
    EXPECT_FALSE(w.LoadSave(false));
    EXPECT_TRUE(Log::Contains("not saved: cell (3, 4, 5) holds unknown block id 5"));
    EXPECT_FALSE(fs::exists(WorldDat()));
}

TEST_F(WorldFileTest, StreamsCarryTheSameContent) {
    G_World& w = StartWorld({.x = 32, .y = 16, .z = 48, .chunkSize = 8});
    BlockGrid saved = w._data;
    std::stringstream compressed, raw;
    ASSERT_TRUE(w.LoadSaveCmp(false, compressed));
    ASSERT_TRUE(w.LoadSave(false, raw));
    // The raw form is the header and one byte per cell, 20 + 24576, with no compression. The three
    // unequal sides would expose a mixed-up axis.
    EXPECT_EQ(raw.str().size(), 20u + 32 * 16 * 48);
    raw << "after";  // what follows the content stays in the stream

    G_World& a = StartWorld({.x = 16, .y = 16, .z = 16});
    ASSERT_TRUE(a.LoadSaveCmp(true, compressed));
    EXPECT_TRUE(a._data == saved);
    EXPECT_EQ(a._chunks.sizeZ, 6);
    G_World& b = StartWorld({.x = 16, .y = 16, .z = 16});
    // The load must take exactly the 24596 bytes the header implies; reading further would swallow
    // the text checked below.
    ASSERT_TRUE(b.LoadSave(true, raw));
    EXPECT_TRUE(b._data == saved);
    std::string rest;
    raw >> rest;
    EXPECT_EQ(rest, "after");
}

TEST_F(WorldFileTest, AStreamShorterThanItsHeaderAnnouncesIsRefusedBeforeSizing) {
    G_World& w = StartWorld({.x = 32, .y = 32, .z = 32});
    BlockGrid before = w._data;
    // The largest world the header may name, and nothing after the header.
    std::vector<uint8_t> header = WorldFile::EncodeContent(BlockGrid(4, 4, 4), {0, 4});
    header.resize(WorldFile::kHeaderBytes);
    PutInt(header, 4, WorldFile::kMaxX);
    PutInt(header, 8, WorldFile::kMaxY);
    PutInt(header, 12, WorldFile::kMaxZ);
    PutInt(header, 16, 16);
    std::stringstream st(std::string(header.begin(), header.end()) + "abc");
    Log::Clear();
    EXPECT_FALSE(w.LoadSave(true, st));
    // The three bytes of "abc" count as cells, against 1024 * 256 * 1024 announced.
    EXPECT_TRUE(Log::Contains("world file stream: content ends after 3 of 268435456 cells")) << Log::Lines().back().text;
    EXPECT_TRUE(w._data == before);
}

TEST_F(WorldFileTest, ConcurrentWritersOfOneFileNeverTakeEachOthersTemporary) {
    const std::vector<uint8_t> a = WorldFile::Encode(BlockGrid(16, 16, 16), {1, 16});
    const std::vector<uint8_t> b = WorldFile::Encode(BlockGrid(32, 16, 32), {2, 16});
    // Atomic because both threads may count a failure at once.
    std::atomic<int> failures = 0;
    auto writer = [&](const std::vector<uint8_t>& bytes) {
        for (int i = 0; i < 150; ++i) {
            std::string error;
            if (!WorldFile::WriteAtomic(WorldDat(), bytes, &error)) ++failures;
        }
    };
    std::thread first(writer, std::cref(a));
    std::thread second(writer, std::cref(b));
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(TempFiles(), 0);
    const std::vector<uint8_t> last = ReadFile(WorldDat());
    // Either writer may finish last, but the file must be one whole version; the two worlds differ
    // in size and data version, so a mixture would match neither.
    EXPECT_TRUE(last == a || last == b);
}

TEST(WorldFileCodec, DecodeRefusesEveryCorruptionWithoutCrashing) {
    // Every prefix and single-byte flip of a small file: decoding either succeeds
    // with a checked world or fails with a reason; the sanitizer build watches memory.
    BlockGrid g(16, 16, 16);
    // Cycles through ids 0 to 6 with 5, which is not a known id, replaced by 0: cells 4, 5, 6 and
    // 7 get 4, 0, 6 and 0. The undamaged file must decode, or the refusals below would prove
    // nothing.
    for (size_t i = 0; i < g.cells.size(); ++i) g.cells[i] = uint8_t(i % 7 == 5 ? 0 : i % 7);
    std::vector<uint8_t> file = WorldFile::Encode(g, {1, 16});
    ASSERT_TRUE(WorldFile::Decode(file).ok);
    // Stops one byte short of the whole file, and starts with no bytes at all.
    for (size_t n = 0; n < file.size(); ++n) {
        WorldFileResult r = WorldFile::Decode(std::span(file.data(), n));
        ASSERT_FALSE(r.ok) << n;
        ASSERT_FALSE(r.error.empty());
    }
    for (size_t i = 0; i < file.size(); ++i) {
        std::vector<uint8_t> bad = file;
        bad[i] ^= 0x5a;
        WorldFileResult r = WorldFile::Decode(bad);
        // A changed byte need not be refused, but whatever is accepted has to pass the world
        // check.
        if (r.ok) {
            EXPECT_EQ(WorldFile::CheckWorld(r.content.grid, r.content.header), "");
        } else {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

} // namespace
