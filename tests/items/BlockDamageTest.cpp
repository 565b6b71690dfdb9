// Strikes on the terrain: counting per cell, crack overlays, the idle hide, block
// removal and the drop it leaves.
#include "tests/items/ItemsFixture.h"

namespace {

using Stages = std::vector<std::string>;

// Adds nothing to the fixture, but TEST_F names the suite after its class, so these tests are
// grouped apart from others built on ItemsFixture.
class BlockDamage : public ItemsFixture {};

// Checks the whole state after each strike, not just the end. The first strike only selects the
// cell, so the count runs one behind the strikes: strike 5 leaves 4, and strike 6 breaks the block
// and puts the count back to 0.
TEST_F(BlockDamage, SixStrikesOnOneCellRemoveItFollowingTheStrikeTable) {
    const glm::ivec3 cell = SurfaceCell(60, 60);
    const int kind = BlockAt(cell);
    ASSERT_NE(kind, 0);
    // What must hold right after one strike; row i describes strike i + 1.
    struct Row {
        int count;
        Stages overlays;
        bool standing;
    };
    const Row table[] = {
        {0, {}, true},                                // selects the cell
        {1, {"Crack0"}, true},
        {2, {"Crack0", "Crack1"}, true},
        {3, {"Crack0", "Crack1", "Crack2"}, true},
        {4, {"Crack0", "Crack1", "Crack2"}, true},    // five strikes: three overlays, still there
        {0, {}, false},                               // the sixth breaks it
    };
    for (size_t i = 0; i < std::size(table); ++i) {
        Strike(cell);
        SCOPED_TRACE("strike " + std::to_string(i + 1));
        EXPECT_EQ(handler->_attackCount, table[i].count);
        EXPECT_EQ(Overlays(cell), table[i].overlays);
        EXPECT_EQ(BlockAt(cell) != 0, table[i].standing);
        // A drop may exist only once the block is gone, so the expected number follows from the
        // same flag.
        EXPECT_EQ(Drops().size(), table[i].standing ? 0u : 1u);
    }
    EXPECT_EQ(handler->_attackBlockPos, glm::vec3(cell)) << "the removed cell stays recorded";

    ASSERT_EQ(Drops().size(), 1u);
    DropItemPickup* drop = Drops()[0];
    EXPECT_EQ(drop->transform().position(), glm::vec3(cell));
    ASSERT_NE(drop->_dropItem, nullptr);
    EXPECT_EQ(drop->_dropItem->_id, kind);
    EXPECT_EQ(drop->_dropItem->_Count, 1);
    EXPECT_NE(drop->_dropItem.get(), G_MapData::Ins()->getBlockFromID(uint8_t(kind))) << "a copy, never the registry's";
}

TEST_F(BlockDamage, AnOverlayIsGoneFromTheSceneOnceCleared) {
    const glm::ivec3 cell = SurfaceCell(60, 60);
    Strikes(cell, 4);
    // Copied before the block breaks, so the check below asks the objects themselves whether they
    // still exist. Looking at the handler's own list would only show that it had been emptied.
    std::vector<pf::Ref<pf::GameObject>> shown = handler->_addCracks;
    ASSERT_EQ(shown.size(), 3u);
    Strikes(cell, 2);  // breaks the block
    for (const auto& o : shown) EXPECT_FALSE(o) << "destroyed, not just forgotten";
}

TEST_F(BlockDamage, AStrikeOnAnotherCellStartsOverAndThatCellNeedsFiveMore) {
    const glm::ivec3 a = SurfaceCell(60, 60), b = SurfaceCell(61, 60);
    Strikes(a, 4);
    ASSERT_EQ(handler->_attackCount, 3);
    ASSERT_EQ(Overlays(a).size(), 3u);

    // Strike on b is a selecting one: the count falls from 3 to 0 and b gets no overlay yet, while
    // a keeps its block.
    Strike(b);
    EXPECT_EQ(handler->_attackCount, 0);
    EXPECT_TRUE(Overlays(b).empty());
    EXPECT_NE(BlockAt(a), 0);

    // With the selecting strike this makes five, a count of 4, one short of breaking.
    Strikes(b, 4);
    EXPECT_NE(BlockAt(b), 0) << "four more are not enough";
    EXPECT_EQ(Overlays(b), (Stages{"Crack0", "Crack1", "Crack2"}));
    Strike(b);
    EXPECT_EQ(BlockAt(b), 0);
    EXPECT_NE(BlockAt(a), 0);
}

TEST_F(BlockDamage, OverlaysVanishAfterMoreThanTheIdleTimeButTheCountStays) {
    const glm::ivec3 cell = SurfaceCell(60, 60);
    Strikes(cell, 4);
    // Half a second has an exact float value, so six steps add up to 3.0 without rounding and the
    // limit itself can be tested. The next step, at 3.5 s, is the first one past it.
    StepFrames(6, 0.5f);  // exactly 3 s: not yet more than the limit
    EXPECT_EQ(Overlays(cell).size(), 3u);
    StepFrames(1, 0.5f);
    EXPECT_TRUE(Overlays(cell).empty());
    EXPECT_EQ(handler->_attackCount, 3);
    EXPECT_EQ(handler->_attackBlockPos, glm::vec3(cell));

    // Stages are added at counts 1 to 3 only. This strike takes the count from 3 to 4, so hidden
    // cracks don't come back, yet the next one still breaks the block as the sixth of the
    // sequence.
    Strike(cell);
    EXPECT_TRUE(Overlays(cell).empty()) << "the fourth counted strike adds no stage";
    EXPECT_EQ(handler->_attackCount, 4);
    Strike(cell);
    EXPECT_EQ(BlockAt(cell), 0);
}

TEST_F(BlockDamage, IdleTimeStandsStillWhilePaused) {
    const glm::ivec3 cell = SurfaceCell(60, 60);
    Strikes(cell, 2);
    // Ten steps of 0.5 s would be 5 s, well past the 3 s limit, so the single overlay from two
    // strikes survives only if the idle timer follows scaled time.
    engine.time().timeScale = 0.0f;
    StepFrames(10, 0.5f);
    EXPECT_EQ(Overlays(cell).size(), 1u);
}

TEST_F(BlockDamage, AnIgnoredStrikeChangesNeitherCountNorTimer) {
    struct Case {
        const char* what;
        // Switches the handler off with true and back on with false, so both cases can share one
        // loop body. The lambdas capture nothing, which lets them convert to a plain function
        // pointer.
        void (*off)(BlockDamageHandler&, bool off);
    };
    const Case cases[] = {
        {"handler disabled", [](BlockDamageHandler& h, bool off) { h.setEnabled(!off); }},
        {"object inactive", [](BlockDamageHandler& h, bool off) { h.gameObject()->SetActive(!off); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::ivec3 cell = SurfaceCell(60, 62);
        // Both cases strike the same cell, and the first leaves it selected with a count of 2.
        // Forgetting the position makes the next strike a selecting one again, so each case starts
        // from 0 and reaches 1 after two strikes.
        handler->_attackBlockPos = glm::vec3(-1.0f);
        Strikes(cell, 2);
        ASSERT_EQ(handler->_attackCount, 1);
        // One second of idling gives the timer a value that a restart would visibly change, while
        // staying under the limit that would hide the overlay.
        StepFrames(2, 0.5f);
        const float idle = handler->_MySimpleTimer._time;
        ASSERT_FLOAT_EQ(idle, 1.0f);

        c.off(*handler, true);
        handler->Damage(5.0f);  // called directly: a message would not reach an inactive object
        Strike(cell);
        EXPECT_EQ(handler->_attackCount, 1);
        EXPECT_EQ(handler->_MySimpleTimer._time, idle);
        EXPECT_EQ(Overlays(cell).size(), 1u);
        c.off(*handler, false);
        Strike(cell);
        EXPECT_EQ(handler->_attackCount, 2) << "counts again once back on";
    }
}

TEST_F(BlockDamage, ASequenceEndingOnAirOrOutsideTheWorldWritesAndDropsNothing) {
    const glm::ivec3 top = SurfaceCell(62, 62);
    // Air right above the surface, a cell with negative x, and one past the world's far z edge.
    const glm::ivec3 cells[] = {top + glm::ivec3(0, 1, 0), {-3, 10, 20}, {20, 10, world->_worldZ + 2}};
    for (glm::ivec3 cell : cells) {
        SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y) + "," + std::to_string(cell.z));
        // Flags left over from building the world would hide the result, so they are cleared; one
        // found set afterwards comes from the strikes.
        for (Chunk* c : world->_chunks.cells)
            if (c) c->update = false;
        const std::vector<uint8_t> before = world->_data.cells;

        Strikes(cell, 6);
        EXPECT_EQ(handler->_attackCount, 0) << "the sequence still ends";
        EXPECT_TRUE(Overlays(cell).empty());
        EXPECT_TRUE(Drops().empty());
        EXPECT_TRUE(world->_data.cells == before);
        for (Chunk* c : world->_chunks.cells) {
            if (!c) continue;
            EXPECT_FALSE(c->update) << "no chunk is flagged for a cell nothing was written to";
        }
    }
    StepFrames(5);
    for (const auto& slot : inventory->_inventry) {
        EXPECT_TRUE(ItemEmpty::IsEmpty(slot.get()) || slot->_id != 0) << "air never turns into an item";
    }
    EXPECT_EQ(ItemEmpty::Instance()->_Count, 1);
}

TEST_F(BlockDamage, TheDropFallsOntoTheCellBelowAndShowsItsKindsTile) {
    const glm::ivec3 cell = SurfaceCell(64, 60);
    ASSERT_NE(BlockAt(cell - glm::ivec3(0, 1, 0)), 0) << "needs ground under the broken cell";
    const int kind = BlockAt(cell);
    Strikes(cell, 6);
    ASSERT_EQ(Drops().size(), 1u);
    pf::GameObject* drop = Drops()[0]->gameObject();
    EXPECT_EQ(drop->layer, kPickupLayer);

    // At the default step of 0.02 s this gives the drop time to fall and settle.
    StepFrames(100);  // 2 s
    const glm::vec3 rest = drop->transform().position();
    // Cells are centred on whole coordinates, so the one below reaches up to (y - 1) + 0.5. With y
    // = 20 that is 19.5, and the drop's centre rests half its size above it.
    const float floor = float(cell.y) - 0.5f;  // top face of the cell below
    EXPECT_NEAR(rest.y, floor + kDropItemSize * 0.5f, 0.02f);
    EXPECT_NEAR(rest.x, float(cell.x), 0.3f);
    EXPECT_NEAR(rest.z, float(cell.z), 0.3f);

    // Every texture coordinate on a corner of the kind's icon tile.
    const glm::vec2 tile = G_MapData::Ins()->getBlockFromID(uint8_t(kind))->_uv2d;
    const auto& uv = drop->GetComponent<pf::MeshFilter>()->mesh().uv();
    ASSERT_FALSE(uv.empty());
    for (glm::vec2 t : uv) {
        // The atlas has 16 tiles a side: tile 3 spans 3/16 = 0.1875 to 4/16 = 0.25. Dividing by 16
        // is exact in float, so plain equality works.
        EXPECT_TRUE(t.x == tile.x / 16.0f || t.x == (tile.x + 1.0f) / 16.0f) << t.x;
        EXPECT_TRUE(t.y == tile.y / 16.0f || t.y == (tile.y + 1.0f) / 16.0f) << t.y;
    }
}

TEST_F(BlockDamage, TheDamageOfAStrikeOnAChunkReachesTheHandlerOnce) {
    // The play scene's route: the claws hit a chunk, its relay hands the message on.
    ASSERT_FALSE(world->_chunks.cells.empty());
    Chunk* chunk = nullptr;
    // Any existing chunk will do, as the aim and not the struck chunk decides the cell.
    for (Chunk* c : world->_chunks.cells)
        if (c && !chunk) chunk = c;
    ASSERT_NE(chunk, nullptr);
    chunk->gameObject()->AddComponent<TerrainDamageRelay>();
    const glm::ivec3 cell = SurfaceCell(60, 60);
    AimAt(cell);
    // Three messages select the cell and count 2. Were each delivered twice, the six strikes would
    // break the block and leave 0.
    for (int i = 0; i < 3; ++i) chunk->gameObject()->SendMessage("Damage", 5.0f);
    EXPECT_EQ(handler->_attackCount, 2);
}

// Strikes aimed by a real camera's ray, as in play.
class AimedBlockDamage : public ItemsFixture {
protected:
    // The base set-up must run first, since the camera is created in its engine. The camera hangs
    // high over column 60, 60, so looking straight down hits that column's surface cell.
    void SetUp() override {
        ItemsFixture::SetUp();
        camera = engine.CreateObject("Camera");
        camera->tag = "MainCamera";
        camera->transform().localPosition = {60.0f, 40.0f, 60.0f};
        StepFrames(2);
    }
    // Steps one frame after turning, so the terrain's cast has run along the new direction before
    // a test reads it or strikes.
    void Look(float pitch) {
        camera->transform().setEulerAngles({pitch, 0.0f, 0.0f});
        StepFrames(1);
    }
    // A strike as the claws send it, one frame apart.
    void StrikeWhereAimed(int n) {
        for (int i = 0; i < n; ++i) {
            worldObject->SendMessage("Damage", 5.0f);
            StepFrames(1);
        }
    }
    static constexpr float kDown = 90.0f, kUp = -90.0f;
    pf::GameObject* camera = nullptr;
};

TEST_F(AimedBlockDamage, StrikesWhileTheRayFindsNoTerrainLandNowhere) {
    const std::vector<uint8_t> before = world->_data.cells;
    Look(kUp);
    ASSERT_FALSE(terrain->_IsRacastHit) << "the sky has no terrain";
    StrikeWhereAimed(6);
    EXPECT_EQ(world->_data.cells, before) << "no cell broken, the world's corner least of all";
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(handler->_attackCount, 0);
    EXPECT_EQ(handler->_attackBlockPos, glm::vec3(-1.0f)) << "no cell selected";

    // Then aimed at the ground the same strikes break the cell under the crosshair.
    const glm::ivec3 cell = SurfaceCell(60, 60);
    Look(kDown);
    // Selects the cell and counts to 2. The four misses leave that alone, and the last three
    // strikes go to 3, 4 and the break, six hits in all.
    StrikeWhereAimed(3);
    Look(kUp);
    StrikeWhereAimed(4);  // a miss neither counts nor starts over
    EXPECT_EQ(handler->_attackCount, 2);
    Look(kDown);
    StrikeWhereAimed(3);
    EXPECT_EQ(BlockAt(cell), 0);
    EXPECT_EQ(Drops().size(), 1u);
}

TEST_F(AimedBlockDamage, AStrikeBeforeTheFramesCastIsAimedWhereTheCameraLooksNow) {
    Look(kDown);
    ASSERT_TRUE(terrain->_IsRacastHit);
    // Switched off, the terrain keeps its earlier hit on the ground while the camera turns to the
    // sky. A handler relying on that stored hit would select the cell.
    terrain->setEnabled(false);  // this frame's cast has not happened yet when the strike comes
    camera->transform().setEulerAngles({kUp, 0.0f, 0.0f});
    StepFrames(1);
    worldObject->SendMessage("Damage", 5.0f);
    EXPECT_EQ(handler->_attackBlockPos, glm::vec3(-1.0f)) << "last frame's cell is not aimed at any more";
    camera->transform().setEulerAngles({kDown, 0.0f, 0.0f});
    StepFrames(1);
    worldObject->SendMessage("Damage", 5.0f);
    EXPECT_EQ(handler->_attackBlockPos, glm::vec3(SurfaceCell(60, 60)));
}

} // namespace

namespace {

// What the player hears of it: the crunch comes with the sixth strike, once.
TEST_F(BlockDamage, TheBlockIsHeardBreakingOnTheSixthStrikeOnly) {
    G_SoundManager* sound = AddSoundManager();
    // Plays are counted by index below, so the constant has to match the place of this sound in
    // the manager's list, or the test would be counting another one.
    ASSERT_EQ(sound->SEIndex("block_break"), BlockDamageHandler::kBreakSound);
    const glm::ivec3 cell = SurfaceCell(60, 60);
    for (int i = 0; i < 5; ++i) Strike(cell);
    EXPECT_EQ(sound->PlayedSE(BlockDamageHandler::kBreakSound), 0) << "five strikes leave it standing, silently";
    Strike(cell);
    ASSERT_EQ(BlockAt(cell), 0);
    EXPECT_EQ(sound->PlayedSE(BlockDamageHandler::kBreakSound), 1);
    // Striking on where it was (air now) breaks nothing more and stays quiet.
    for (int i = 0; i < 6; ++i) Strike(cell);
    EXPECT_EQ(sound->PlayedSE(BlockDamageHandler::kBreakSound), 1);
}

} // namespace
