/*
 * Checks the terrain editing: turning a ray hit into cells, writing blocks, flagging chunks for a
 * rebuild, and loading and unloading chunk columns around a point. Blocks live in the world's
 * grid, while chunks are built from it and can be dropped and made again. Most tests disable the
 * terrain component and call its methods directly, so its own frame work does not disturb the
 * chunks or ray fields they set up. The camera test leaves it enabled and steps frames, letting
 * streaming, rebuilding and the ray work together.
 */
#include <cmath>

#include "tests/world/TerrainFixture.h"

namespace {

// A half goes to the even neighbour, so 4.5 gives 4 but 5.5 gives 6. Rounding halves away from
// zero would turn 4.5 into 5.
TEST(ModifyTerrainMath, RoundsHalvesToEven) {
    struct Case { float in, out; };
    const Case cases[] = {{4.5f, 4}, {5.5f, 6}, {-0.5f, 0}, {14.49f, 14}, {-1.5f, -2}, {7.0f, 7}};
    for (const Case& c : cases) EXPECT_EQ(G_ModifyTerrain::RoundVector3({c.in, 0, 0}).x, c.out) << c.in;
}

// Cells are centred on whole numbers, so cell 14 ends at 14.5 and the hit lies exactly on its
// border with cell 15. The normal decides the side: along it is the cell to fill, against it the
// cell to remove.
TEST(ModifyTerrainMath, HitOnATopFaceGivesTheFillAndRemoveCells) {
    pf::RaycastHit hit;
    hit.point = {5.2f, 14.5f, 6.8f};
    hit.normal = {0, 1, 0};
    EXPECT_EQ(G_ModifyTerrain::getWorldBlockPositionFromRayhit(hit), glm::vec3(5, 15, 7));
    EXPECT_EQ(G_ModifyTerrain::getWorldBlockRemovePositionFromRayhit(hit), glm::vec3(5, 14, 7));
}

class ModifyTerrain : public TerrainFixture {
protected:
    // Generates each column of the grid, then takes one step of zero time so the new chunks start
    // and build their meshes.
    void LoadEverything() {
        for (int x = 0; x < world->_chunks.sizeX; ++x)
            for (int z = 0; z < world->_chunks.sizeZ; ++z) world->GenColumn(x, z);
        engine.Step(0.0f);
    }
    // Lists chunk indices by x, then y, then z, skipping places with no chunk. Expected lists must
    // be in that order to compare equal.
    std::vector<glm::ivec3> Flagged() {
        std::vector<glm::ivec3> out;
        const ChunkGrid& g = world->_chunks;
        for (int x = 0; x < g.sizeX; ++x)
            for (int y = 0; y < g.sizeY; ++y)
                for (int z = 0; z < g.sizeZ; ++z)
                    if (g.at(x, y, z) && g.at(x, y, z)->update) out.push_back({x, y, z});
        return out;
    }
    void ClearFlags() {
        for (Chunk* c : world->_chunks.cells)
            if (c) c->update = false;
    }
};

// Chunks are 16 cells wide, so cell 16 is the first of chunk 1 and also touches chunk 0. Borders
// at the world's edge (0, 127, and height 31) add no neighbour. Cell (16, 16, 16) flags its own
// chunk and the three sharing a face with it, but no diagonal ones.
TEST_F(ModifyTerrain, EditsFlagTheChunksThatShowTheCell) {
    terrain->setEnabled(false);
    engine.Step(0.0f);
    LoadEverything();
    struct Case {
        glm::ivec3 cell;
        std::vector<glm::ivec3> chunks;  // in flag order: own, then x, y, z neighbours
    };
    const Case cases[] = {
        {{16, 5, 3}, {{0, 0, 0}, {1, 0, 0}}},
        {{15, 5, 3}, {{0, 0, 0}, {1, 0, 0}}},
        {{0, 5, 3}, {{0, 0, 0}}},
        {{127, 5, 3}, {{7, 0, 0}}},
        {{20, 15, 20}, {{1, 0, 1}, {1, 1, 1}}},
        {{20, 31, 20}, {{1, 1, 1}}},
        {{16, 16, 16}, {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}}},
    };
    for (const Case& c : cases) {
        ClearFlags();
        terrain->UpdateChunkAt(c.cell.x, c.cell.y, c.cell.z, 0);
        std::vector<glm::ivec3> want = c.chunks;
        std::sort(want.begin(), want.end(), [](auto a, auto b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
        EXPECT_EQ(Flagged(), want) << c.cell.x << "," << c.cell.y << "," << c.cell.z;
    }
}

TEST_F(ModifyTerrain, SetBlockAtWritesReturnsTheOldIdAndRefusesCellsOutsideTheGrid) {
    terrain->setEnabled(false);
    engine.Step(0.0f);
    LoadEverything();
    ClearFlags();
    // The position is rounded to cell (3, 0, 3). It lies inside its chunk in x and z and at the
    // world's bottom in y, so only one chunk is flagged.
    EXPECT_EQ(terrain->SetBlockAt(glm::vec3(3.4f, 0.4f, 2.6f), 0), 2);  // stone at the bottom
    EXPECT_EQ(world->Block(3, 0, 3), 0);
    EXPECT_EQ(Flagged().size(), 1u);
    ClearFlags();
    EXPECT_EQ(terrain->SetBlockAt(3, 0, 3, 0), 0);  // air into air: still flags
    EXPECT_EQ(Flagged().size(), 1u);
    ClearFlags();
    std::vector<uint8_t> before = world->_data.cells;
    // One cell below the range in x, one past it in y and one past it in z. The refusal returns 0,
    // which is also the id of air, so the result alone cannot tell the two apart.
    for (glm::ivec3 out : {glm::ivec3(-1, 5, 5), glm::ivec3(5, 32, 5), glm::ivec3(5, 5, 128)}) {
        EXPECT_EQ(terrain->SetBlockAt(out.x, out.y, out.z, 2), 0);
    }
    EXPECT_EQ(world->_data.cells, before);
    EXPECT_TRUE(Flagged().empty());
}

TEST_F(ModifyTerrain, StreamingLoadsNearColumnsUnloadsFarOnesAndKeepsTheBand) {
    terrain->setEnabled(false);
    engine.Step(0.0f);
    world->GenColumn(4, 7);  // corner (64, 112): 37.9 away, between the radii
    world->GenColumn(3, 3);  // corner (48, 48): 73.5 away
    // Set by hand because the component was disabled before its first step.
    terrain->_world = world;
    // Loads within 32 and unloads beyond 48. A column between the two stays as it is, so small
    // moves near a border do not load and drop it again and again.
    terrain->LoadChunks({100, 20, 100}, 32, 48);
    EXPECT_NE(world->_chunks.at(6, 0, 6), nullptr);
    EXPECT_EQ(world->_chunks.at(3, 0, 3), nullptr);
    EXPECT_NE(world->_chunks.at(4, 0, 7), nullptr);
    // From z = 10 the corner (64, 112) is about 108 away, well past 48.
    terrain->LoadChunks({100, 20, 10}, 32, 48);
    EXPECT_EQ(world->_chunks.at(4, 1, 7), nullptr);  // now far
}

TEST_F(ModifyTerrain, TheCameraRayFindsTheTopCellAndEditsSurviveUnloading) {
    // The camera looks straight down on column (64, 64).
    camera->transform().setEulerAngles({90, 0, 0});
    StepFrames(3);
    ASSERT_TRUE(terrain->_IsRacastHit);
    // getHight gives the first free height, so the top solid cell is one lower.
    int top = world->getHight(64, 64) - 1;
    EXPECT_EQ(terrain->_RayWoldBlockRemovePos, glm::vec3(64, top, 64));
    EXPECT_EQ(terrain->_RayWoldBlockAddPos, glm::vec3(64, top + 1, 64));
    // The top face is half a cell above the cell's centre, and the camera is at height 40.
    EXPECT_NEAR(terrain->_hit.distance, 40.0f - (top + 0.5f), 1e-3f);

    EXPECT_NE(terrain->SetBlockAt(terrain->_RayWoldBlockRemovePos, 0), 0);
    StepFrames(1);  // rebuilt in the late pass, so the ray now goes one cell deeper
    StepFrames(1);
    EXPECT_EQ(terrain->_RayWoldBlockRemovePos, glm::vec3(64, top - 1, 64));

    camera->transform().localPosition = {64, 40, 127};  // corner (64, 64) is 63 away
    StepFrames(2);
    EXPECT_EQ(world->_chunks.at(4, 0, 4), nullptr);
    camera->transform().localPosition = cameraStart;
    StepFrames(3);
    // The edit is kept in the world's grid, not in the chunk, so the reloaded column still has the
    // hole and the ray again stops one cell lower.
    EXPECT_EQ(world->Block(64, top, 64), 0);
    EXPECT_EQ(terrain->_RayWoldBlockRemovePos, glm::vec3(64, top - 1, 64));
}

// Fills in the ray results by hand to test each condition alone. The range excludes its limit: a
// distance of 5.0 with range 5 places nothing, while 4.9 does.
TEST_F(ModifyTerrain, AddBlockCenterNeedsAHitStrictlyInRangeAndOutsideThePlayer) {
    terrain->setEnabled(false);
    engine.Step(0.0f);
    LoadEverything();
    terrain->_IsRacastHit = true;
    terrain->_RayWoldBlockAddPos = {10, 25, 10};
    terrain->_NowWoldBlockCameraPos = {50, 20, 50};
    terrain->_NowWoldBlockPlayerPos = {50, 19, 50};
    terrain->_hit.distance = 5.0f;
    terrain->AddBlockCenter(5, 2);
    EXPECT_EQ(world->Block(10, 25, 10), 0);
    terrain->_hit.distance = 4.9f;
    terrain->AddBlockCenter(5, 2);
    EXPECT_EQ(world->Block(10, 25, 10), 2);
    // The fill cell is where the player stands: nothing.
    terrain->_RayWoldBlockAddPos = {50, 19, 50};
    terrain->AddBlockCenter(5, 2);
    EXPECT_EQ(world->Block(50, 19, 50), 0);
    // The distance is still 4.9 and the target is a new cell away from the player, so only the
    // missing hit can stop the block.
    terrain->_IsRacastHit = false;
    terrain->_RayWoldBlockAddPos = {11, 25, 10};
    terrain->AddBlockCenter(5, 2);
    EXPECT_EQ(world->Block(11, 25, 10), 0);
}

} // namespace
