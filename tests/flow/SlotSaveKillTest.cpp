// The slot saves the player does not ask for, killed at random moments: an autosave
// (from the play scene's own frames) and the save of a window close. Each time the
// slot's world file must hold the world from before the save or the one being
// saved, whole, and the slot must still read as saved. At least five kills must land
// inside a write (a temporary left behind); each run prints the seed of its kill
// times, and CUBECLAW_KILL_SEED=<seed> replays them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "scenes/FlowScenes.h"
#include "app/GameLifecycle.h"
#include "flow/G_WndConfigHandler.h"
#include "flow/SlotAutosave.h"
#include "flow/SlotWorldLoader.h"
#include "tests/KilledWriter.h"
#include "tests/flow/FlowFixture.h"
#include "world/BlockKinds.h"
#include "world/G_MapData.h"
#include "world/G_World.h"
#include "world/WorldFile.h"

using namespace flow_test;
namespace fs = std::filesystem;

namespace {

constexpr int kSlot = 1;
constexpr int kSide = 96, kHeight = 48;

// Generation n of the world: every cell a block kind drawn from n, so it barely
// compresses (a long write for kills to land in) and no two generations are alike.
BlockGrid Generation(int64_t n) {
    const uint8_t ids[] = {BlockAir::kId,  BlockDirt::kId,      BlockStone::kId,
                           BlockTree::kId, BlockTreeLeave::kId, BlockIron::kId};
    std::mt19937 rng(uint32_t(n) + 1);
    BlockGrid g(kSide, kHeight, kSide);
    for (uint8_t& c : g.cells) c = ids[rng() % std::size(ids)];
    return g;
}

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SlotSaveKill : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterEmpty("scene_mainmenu");
        Register("scene_game", [](pf::Engine& e) {
            pf::GameObject* w = e.CreateObject("World");
            w->AddComponent<G_MapData>();
            w->AddComponent<G_World>([](G_World& g) {
                g._worldX = g._worldZ = kSide;
                g._worldY = kHeight;
                g._CreateTree = false;
            });
            w->AddComponent<SlotWorldLoader>();
            BuildGameWindows(e);
        });
    }

    void Play() {
        data().GameSaveData_LoadSave(true, kSlot);
        data()._NowSaveData = kSlot;
        Load("scene_game");
        G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
        pf::FPPause::Set(false);
        Frame();
    }

    fs::path slotDir() const { return dir / ("slot" + std::to_string(kSlot)); }
    fs::path worldFile() const { return slotDir() / "world.dat"; }

    bool TempThere() const {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(slotDir(), ec)) {
            if (WorldFile::IsTempName(e.path().filename().string(), "world.dat")) return true;
        }
        return false;
    }

    // The kill times' seed: CUBECLAW_KILL_SEED replays a run, else a new one each run.
    static uint32_t KillSeed() {
        if (const char* given = std::getenv("CUBECLAW_KILL_SEED")) return uint32_t(std::strtoul(given, nullptr, 10));
        return std::random_device{}();
    }

    static constexpr int kRounds = 30;
    static constexpr int kMinInside = 5;
    static constexpr int kMaxRounds = 200;

    // Kills `save` (which saves generation n) in kRounds rounds and checks the slot after each.
    void KillRounds(const KilledWriter::Write& save) {
        ASSERT_TRUE(save(0));
        const uint32_t seed = KillSeed();
        SCOPED_TRACE("kill timing seed " + std::to_string(seed));
        std::printf("kill timing seed %u (CUBECLAW_KILL_SEED=%u replays it)\n", seed, seed);
        KilledWriter writer(seed, [&] { return TempThere(); });
        int64_t inFile = 0;
        int leftTemp = 0;
        // At least kRounds, and on until kMinInside kills landed inside a write (on a
        // busy machine most land just after one), up to kMaxRounds.
        int round = 0;
        for (; round < kRounds || (leftTemp < kMinInside && round < kMaxRounds); ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            std::optional<KillReport> r = writer.Round(inFile + 1, save);
            ASSERT_TRUE(r);
            leftTemp += TempThere();
            std::error_code ec;
            for (const fs::directory_entry& e : fs::directory_iterator(slotDir(), ec)) {
                if (WorldFile::IsTempName(e.path().filename().string(), "world.dat")) fs::remove(e.path());
            }
            WorldFileResult file = WorldFile::Decode(ReadAll(worldFile()));
            ASSERT_TRUE(file.ok) << file.error;
            const bool old = file.content.grid == Generation(r->lastDone);
            const bool next = r->lastBegun > r->lastDone && file.content.grid == Generation(r->lastBegun);
            ASSERT_TRUE(old || next) << "saves begun " << r->lastBegun << ", done " << r->lastDone;
            inFile = next ? r->lastBegun : r->lastDone;
            // The settings store lived through the kill, and the slot is a saved one.
            store().Reopen();
            EXPECT_GE(store().GetInt(std::to_string(kSlot) + "_saveCount", -1), 1);
        }
        RecordProperty("kills_inside_the_write", leftTemp);
        std::printf("kills inside a write: %d of %d\n", leftTemp, round);
        // Kills that all land between writes would prove nothing about the writes.
        EXPECT_GE(leftTemp, kMinInside) << "too few kills landed inside a write";
    }
};

TEST_F(SlotSaveKill, AKillDuringAnAutosaveLeavesTheOldWorldOrTheNewOneWhole) {
    store().SetInt(std::string(SlotAutosave::kSettingKey), 1);
    Play();
    KillRounds([&](int64_t n) {
        G_World::Ins()->_data = Generation(n);
        pf::Log::Clear();
        // Play goes on until the autosave comes round.
        for (int frame = 0; frame < 200; ++frame) {
            Frame();
            if (pf::Log::Contains("autosave: slot 1 saved")) return true;
        }
        return false;
    });
}

TEST_F(SlotSaveKill, AKillDuringTheSaveOfAWindowCloseLeavesTheOldWorldOrTheNewOneWhole) {
    store().SetInt(std::string(SlotAutosave::kSettingKey), 0);
    Play();
    const pf::InputEvent close = pf::InputEvent::QuitAsked();
    KillRounds([&](int64_t n) {
        G_World::Ins()->_data = Generation(n);
        HandleLifecycleEvent(*engine, close);
        G_WndConfigHandler* config = G_WndConfigHandler::InScene(*engine);
        return config && !config->saveFailedShown() && engine->quitRequested();
    });
}

} // namespace
