// A world save killed at random moments: each time the game's loader must find the
// world from before the save or the one being saved, whole, and log no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/KilledWriter.h"
#include "tests/world/WorldFixture.h"
#include "world/BlockKinds.h"
#include "world/G_World.h"

namespace {

struct SavedWorld {
    BlockGrid grid;
    int32_t chunkSize;
};

// Every cell a random block kind: it barely compresses, so the file is large and its
// write takes long enough for kills to land inside it.
BlockGrid Scrambled(int x, int y, int z) {
    const uint8_t ids[] = {BlockAir::kId,  BlockDirt::kId,       BlockStone::kId,
                           BlockTree::kId, BlockTreeLeave::kId,  BlockIron::kId};
    std::mt19937 rng(7);
    BlockGrid g(x, y, z);
    for (uint8_t& c : g.cells) c = ids[rng() % std::size(ids)];
    return g;
}

bool Holds(const G_World& w, const SavedWorld& s) {
    return w._data == s.grid && w._chunkSize == s.chunkSize && w._worldX == s.grid.sizeX &&
           w._worldY == s.grid.sizeY && w._worldZ == s.grid.sizeZ && w._chunks.sizeX == s.grid.sizeX / s.chunkSize;
}

// A temporary of a world.dat write in `dir`, the one under way or one a kill left.
bool TempThere(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().filename().string().starts_with("world.dat.tmp")) return true;
    }
    return false;
}

int ErrorLines() {
    int n = 0;
    for (const pf::LogLine& line : pf::Log::Lines()) n += line.level == pf::LogLevel::Error;
    return n;
}

using WorldSaveKill = WorldFixture;

TEST_F(WorldSaveKill, EveryKillLeavesTheOldWorldOrTheNewOneWhole) {
    G_World& w = StartWorld({.x = 96, .y = 32, .z = 96});
    // Two worlds of other sizes and chunk sizes, so any mix of the two shows.
    const SavedWorld worlds[2] = {{w._data, 16}, {Scrambled(64, 48, 64), 8}};
    auto generation = [&](int64_t n) -> const SavedWorld& { return worlds[n % 2]; };
    const std::string path = dir.file("world.dat");
    auto save = [&](int64_t n) {
        w._data = generation(n).grid;
        w._chunkSize = generation(n).chunkSize;
        return w.LoadSave(false, path);
    };
    ASSERT_TRUE(save(0));

    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("kill timing seed " + std::to_string(seed));
    // The save's bytes go out once its temporary file is there.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    KilledWriter writer(seed, [&] { return TempThere(folder); });
    int64_t inFile = 0;
    int leftTemp = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::optional<KillReport> r = writer.Round(inFile + 1, save);
        ASSERT_TRUE(r);
        leftTemp += TempThere(folder);
        // A kill leaves its temporary behind; the next round must see it appear anew.
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            if (e.path().filename().string().starts_with("world.dat.tmp")) std::filesystem::remove(e.path());
        }

        pf::Log::Clear();
        ASSERT_TRUE(w.LoadSave(true, path)) << pf::Log::Lines().back().text;
        ASSERT_EQ(ErrorLines(), 0) << pf::Log::Lines().front().text;
        // The last finished save is in, unless the one after it got as far as its rename.
        const bool old = Holds(w, generation(r->lastDone));
        const bool next = r->lastBegun > r->lastDone && Holds(w, generation(r->lastBegun));
        ASSERT_TRUE(old || next) << "saves begun " << r->lastBegun << ", done " << r->lastDone << "; loaded "
                                 << w._worldX << " x " << w._worldY << " x " << w._worldZ;
        inFile = next ? r->lastBegun : r->lastDone;
    }
    // How many kills came between the temporary file's creation and its rename.
    RecordProperty("kills_inside_the_write", leftTemp);
}

} // namespace
