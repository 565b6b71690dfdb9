// The play scene's culling on a real world: chunks behind solid rock are hidden,
// and an opening dug through the rock shows what lies behind it in the same frame
// the chunk is rebuilt (its links are worked out again from the new cells).
#include <glm/gtc/matrix_transform.hpp>

#include "tests/world/TerrainFixture.h"
#include "world/BlockKinds.h"
#include "world/ChunkCulling.h"

namespace {

class ChunkCullingTest : public TerrainFixture {
protected:
    void SetUp() override {
        TerrainFixture::SetUp();
        world->_chunk->AddComponent<pf::MeshRenderer>();
        culling = world->gameObject()->AddComponent<ChunkCulling>();
        StepFrames(2);  // the world is made and the columns round the camera load
        // All stone, but for the chunk the eye is in (3, 0, 4) and the one two along +x.
        std::fill(world->_data.cells.begin(), world->_data.cells.end(), BlockStone::kId);
        Open({3, 0, 4});
        Open({5, 0, 4});
        for (Chunk* c : world->_chunks.cells)
            if (c) c->update = true;
        StepFrames(1);
    }
    void Open(glm::ivec3 chunk) {
        const glm::ivec3 lo = chunk * world->_chunkSize;
        for (int x = 0; x < world->_chunkSize; ++x)
            for (int y = 0; y < world->_chunkSize; ++y)
                for (int z = 0; z < world->_chunkSize; ++z) world->_data.at(lo.x + x, lo.y + y, lo.z + z) = 0;
    }
    bool Hidden(int cx, int cy, int cz) {
        Chunk* c = world->ChunkAt(cx, cy, cz);
        EXPECT_NE(c, nullptr) << cx << " " << cy << " " << cz << " not loaded";
        return c && c->gameObject()->GetComponent<pf::MeshRenderer>()->hidden;
    }
    // Everything within a kilometre is in this view: only the rock decides.
    void Look(glm::vec3 eye) { culling->Pass(glm::scale(glm::mat4(1.0f), glm::vec3(1e-3f)), eye); }

    ChunkCulling* culling = nullptr;
    const glm::vec3 eye{56.0f, 8.0f, 72.0f};  // cells centred on whole numbers: chunk (3, 0, 4)
};

TEST_F(ChunkCullingTest, RockHidesWhatLiesBehindUntilItIsDugThrough) {
    Look(eye);
    EXPECT_FALSE(Hidden(3, 0, 4));
    EXPECT_FALSE(Hidden(4, 0, 4)) << "the rock's own faces are seen";
    EXPECT_TRUE(Hidden(5, 0, 4)) << "behind the rock";
    EXPECT_FALSE(Hidden(3, 1, 4)) << "the rock above the eye shows its underside";
    EXPECT_TRUE(Hidden(4, 1, 4)) << "rock beyond rock";
    EXPECT_GT(culling->counts().hidden, 0);

    // A tunnel through chunk (4, 0, 4), dug the way a player's edits go.
    for (int x = 64; x < 80; ++x) terrain->SetBlockAt(x, 8, 72, BlockAir::kId);
    StepFrames(1);  // the chunk rebuilds in the late pass
    Look(eye);
    EXPECT_FALSE(Hidden(5, 0, 4)) << "seen through the tunnel";

    // Filled again: hidden again.
    terrain->SetBlockAt(72, 8, 72, BlockStone::kId);
    StepFrames(1);
    Look(eye);
    EXPECT_TRUE(Hidden(5, 0, 4));
}

TEST_F(ChunkCullingTest, AnEyeInRockOrTurnedOffHidesNothing) {
    Look({72.0f, 8.0f, 72.0f});  // inside chunk (4, 0, 4)'s stone
    EXPECT_EQ(culling->counts().hidden, 0);
    EXPECT_FALSE(Hidden(5, 0, 4));

    culling->SetEnabled(false);
    Look(eye);
    EXPECT_EQ(culling->counts().hidden, 0);
    EXPECT_FALSE(Hidden(5, 0, 4));
    culling->SetEnabled(true);
    Look(eye);
    EXPECT_TRUE(Hidden(5, 0, 4));
}

} // namespace
