// Where the player wakes: on open ground near the wanted column, whatever the seed,
// looked at from the player's eyes rather than by the rule that picks the column.
#include <cmath>
#include <cstdlib>

#include "scenes/PlayerSpawn.h"
#include "tests/world/WorldFixture.h"
#include "world/BlockKinds.h"

namespace {

class PlayerSpawnTest : public WorldFixture {};

bool IsTree(uint8_t id) { return id == BlockTree::kId || id == BlockTreeLeave::kId; }

// The first cell that is not air along a ray from `eye`, within `range`, in steps of a
// tenth of a cell; air if there is none.
uint8_t FirstSolid(const G_World& w, glm::vec3 eye, glm::vec3 dir, float range) {
    dir = glm::normalize(dir);
    for (float t = 0.0f; t <= range; t += 0.1f) {
        const glm::vec3 p = eye + dir * t;
        const int x = int(std::lround(p.x)), y = int(std::lround(p.y)), z = int(std::lround(p.z));
        if (y >= w._worldY) return BlockAir::kId;  // the sky
        if (const uint8_t id = w.Block(x, y, z); id != BlockAir::kId) return id;
    }
    return BlockAir::kId;
}

TEST_F(PlayerSpawnTest, ThePlayerWakesOnOpenGroundWithTheViewClearForEverySeed) {
    const glm::ivec2 wanted{64, 40};  // the play scene's column
    for (uint64_t seed : {1ull, 2ull, 3ull, 4ull, 5ull, 7ull, 42ull, 20240607ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        pf::Random::Seed(seed);
        G_World& w = StartWorld();
        const glm::ivec2 c = PlayerSpawn::OpenGroundNear(w, wanted);
        EXPECT_LE(std::abs(c.x - wanted.x) + std::abs(c.y - wanted.y), 40) << "near where it was meant to be";

        const int feet = w.getHight(c.x, c.y);
        const uint8_t ground = w.Block(c.x, feet - 1, c.y);
        EXPECT_TRUE(ground == BlockDirt::kId || ground == BlockStone::kId) << "stands on " << int(ground);

        // The camera sits 1.6 above the player's feet, which stand on the ground cell's top face.
        const glm::vec3 eye(float(c.x), float(feet) - 0.5f + 1.6f, float(c.y));
        for (int a = 0; a < 8; ++a) {
            const float yaw = float(a) * 0.785398f;
            const glm::vec3 level(std::sin(yaw), 0.0f, std::cos(yaw));
            EXPECT_EQ(FirstSolid(w, eye, level, 1.5f), BlockAir::kId) << "something against the face, direction " << a;
            const uint8_t up = FirstSolid(w, eye, level + glm::vec3(0.0f, 1.5f, 0.0f), 4.0f);
            EXPECT_FALSE(IsTree(up)) << "a canopy overhead, direction " << a;
        }
        EXPECT_EQ(FirstSolid(w, eye, {0.0f, 1.0f, 0.0f}, 40.0f), BlockAir::kId) << "the sky straight up";
    }
}

TEST_F(PlayerSpawnTest, ACanopyOverTheWantedColumnMovesThePlayerOutFromUnderIt) {
    pf::Random::Seed(3);
    G_World& w = StartWorld({.trees = false});
    const glm::ivec2 wanted = PlayerSpawn::OpenGroundNear(w, {64, 40});
    ASSERT_TRUE(PlayerSpawn::IsOpenGround(w, wanted));
    ASSERT_EQ(PlayerSpawn::OpenGroundNear(w, wanted), wanted) << "open ground stays where it is";
    const glm::ivec2 trunk = wanted + glm::ivec2(1, 0);
    w.CreateTree(glm::vec3(float(trunk.x), float(w.getHight(trunk.x, trunk.y)), float(trunk.y)));
    const glm::ivec2 moved = PlayerSpawn::OpenGroundNear(w, wanted);
    EXPECT_NE(moved, wanted);
    EXPECT_GT(std::max(std::abs(moved.x - trunk.x), std::abs(moved.y - trunk.y)), 2) << "out from under the leaves";
}

} // namespace
