// The enemy spawner's pass every three seconds: what it removes, when it makes a new
// enemy and where it drops it. The children here are plain markers: the spawner counts
// and inspects whatever children it has.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <set>

#include "combat/SpawnEnemy.h"
#include "items/G_PlyaerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "world/G_World.h"
#include <gtest/gtest.h>

namespace {

// Frames of a quarter second add up exactly: the pass comes on the 13th frame, the
// first whose count is above 3 s.
constexpr float kStep = 0.25f;
constexpr int kFramesPerPass = 13;
constexpr int kGround = 3;       // column height everywhere ...
constexpr int kTallColumn = 15;  // ... but in this column of x
constexpr int kTallHeight = 7;

class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        engine.RegisterScene("spawn", [this](pf::Engine& e) {
            pf::GameObject* w = e.CreateObject("World");
            world = w->AddComponent<G_World>([](G_World& g) {
                g._worldX = 32;
                g._worldY = 16;
                g._worldZ = 32;
                g._CreateTree = false;
            });
            player = e.CreateObject("Player");
            player->AddComponent<G_PlyaerData>();
            marker = e.CreateTemplate("Marker");
            spawnerObject = e.CreateObject("EnemySpawner");
            spawner = spawnerObject->AddComponent<SpawnEnemy>([this](SpawnEnemy& s) { s._enemyTemplate = marker; });
        });
        engine.LoadScene("spawn");
        engine.Step(0.0f);  // starts: the world is made, then flattened below
        std::fill(world->_data.cells.begin(), world->_data.cells.end(), uint8_t(0));
        for (int x = 0; x < 32; ++x)
            for (int z = 0; z < 32; ++z)
                for (int y = 0; y < (x == kTallColumn ? kTallHeight : kGround); ++y) world->_data.at(x, y, z) = 1;
        SetPlayer({16.0f, float(kGround), 16.0f});
    }

    void SetPlayer(glm::vec3 p) { player->transform().setPosition(p); }
    pf::GameObject* AddChild(glm::vec3 at) {
        pf::GameObject* c = engine.CreateObject("Old", spawnerObject);
        c->transform().setPosition(at);
        return c;
    }
    int Children() const { return spawnerObject->transform().childCount(); }
    pf::GameObject* Newest() const {
        return spawnerObject->transform().GetChild(Children() - 1)->gameObject();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    // Runs up to the frame before the next pass, seeds the generator, runs the pass.
    void PassWithSeed(uint64_t seed) {
        Frames(kFramesPerPass - 1);
        pf::Random::Seed(seed);
        Frames(1);
    }
    // A seed whose first draw from [-h, h) is `offset`.
    static uint64_t SeedForFirstDraw(int h, int offset) {
        for (uint64_t s = 1;; ++s) {
            pf::Random::Seed(s);
            if (pf::Random::Range(-h, h) == offset) return s;
        }
    }

    pf::Engine engine;
    G_World* world = nullptr;
    pf::GameObject* player = nullptr;
    pf::GameObject* marker = nullptr;
    pf::GameObject* spawnerObject = nullptr;
    SpawnEnemy* spawner = nullptr;
};

TEST_F(SpawnerTest, TheFirstPassComesJustAfterThreeSecondsAndMakesOneEnemy) {
    Frames(kFramesPerPass - 1);
    EXPECT_EQ(Children(), 0);
    Frames(1);
    EXPECT_EQ(Children(), 1);
    EXPECT_EQ(Newest()->name, "Marker");
    Frames(kFramesPerPass - 1);
    EXPECT_EQ(Children(), 1) << "passes three seconds apart";
    Frames(1);
    EXPECT_EQ(Children(), 2);
}

TEST_F(SpawnerTest, MakesAtMostOneAPassUpToTheLimit) {
    spawner->_LimitMaxSpawn = 3;
    for (int pass = 1; pass <= 5; ++pass) {
        Frames(kFramesPerPass);
        EXPECT_EQ(Children(), std::min(pass, 3)) << "after pass " << pass;
    }
}

TEST_F(SpawnerTest, RemovesTheFarAndTheFallenButCountsThemInTheirPass) {
    const glm::vec3 p = player->transform().position();
    AddChild(p + glm::vec3(2, 0, 0));
    AddChild(p + glm::vec3(0, 0, -29.9f));
    pf::Ref<pf::GameObject> far(AddChild(p + glm::vec3(31, 0, 0)));  // 31 units off
    pf::Ref<pf::GameObject> fallen(AddChild(glm::vec3(p.x + 1, -0.5f, p.z)));  // close, but through a hole
    AddChild(p + glm::vec3(0, 20, 0));
    ASSERT_EQ(Children(), 5);
    Frames(kFramesPerPass);
    EXPECT_FALSE(far);
    EXPECT_FALSE(fallen);
    EXPECT_EQ(Children(), 3) << "the two removed still counted: nothing made";
    for (int i = 0; i < Children(); ++i) EXPECT_EQ(spawnerObject->transform().GetChild(i)->gameObject()->name, "Old");
    Frames(kFramesPerPass);
    EXPECT_EQ(Children(), 4);
    EXPECT_EQ(Newest()->name, "Marker");
}

TEST_F(SpawnerTest, DropsTheEnemyHalfTheRemoveDistanceAboveTheGroundAroundThePlayer) {
    struct Case {
        glm::vec3 player;
        int offsetX;
        float x;      // expected, after limiting to the world
        int column;   // whose height is read
    };
    const Case cases[] = {
        {{10.4f, 3.0f, 16.0f}, -15, 0.0f, 0},  // 10.4 - 15 = -4.6, limited to 0
        {{10.4f, 3.0f, 16.0f}, 5, 15.4f, 15},  // 15.4: column 15, the tall one
        {{30.6f, 3.0f, 16.0f}, 5, 31.0f, 31},  // past the far edge: 31
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetX);
        SetPlayer(c.player);
        const uint64_t seed = SeedForFirstDraw(15, c.offsetX);
        pf::Random::Seed(seed);
        pf::Random::Range(-15, 15);
        pf::Random::Range(-15, 15);  // y: drawn, not used
        const int offsetZ = pf::Random::Range(-15, 15);
        const int before = Children();
        PassWithSeed(seed);
        ASSERT_EQ(Children(), before + 1);
        const glm::vec3 at = Newest()->transform().position();
        const float z = std::clamp(c.player.z + float(offsetZ), 0.0f, 31.0f);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.z, z);
        const int height = c.column == kTallColumn ? kTallHeight : kGround;
        EXPECT_FLOAT_EQ(at.y, float(height + 15));
        engine.Destroy(Newest());
    }
}

TEST_F(SpawnerTest, ASmallRemoveDistanceNarrowsTheSpreadAndTheDrop) {
    spawner->_RemoveDist = 5.0f;  // h = 2
    spawner->_LimitMaxSpawn = 1000;
    SetPlayer({8.5f, float(kGround), 8.5f});
    std::set<int> dx, dz;
    for (int pass = 0; pass < 40; ++pass) {
        Frames(kFramesPerPass);
        const glm::vec3 at = Newest()->transform().position();
        dx.insert(int(std::lround(at.x - 8.5f)));
        dz.insert(int(std::lround(at.z - 8.5f)));
        EXPECT_FLOAT_EQ(at.y, float(kGround + 2));
        engine.Destroy(Newest());
    }
    EXPECT_EQ(dx, (std::set<int>{-2, -1, 0, 1}));
    EXPECT_EQ(dz, (std::set<int>{-2, -1, 0, 1}));
}

TEST_F(SpawnerTest, NothingHappensWhileTheGameIsStopped) {
    Frames(kFramesPerPass - 1);
    pf::Time::setTimeScale(0.0f);
    Frames(40);
    pf::Time::setTimeScale(1.0f);
    EXPECT_EQ(Children(), 0);
    EXPECT_FLOAT_EQ(spawner->_MySimpleTimer._time, 3.0f);
    Frames(1);
    EXPECT_EQ(Children(), 1);
}

TEST_F(SpawnerTest, RandomVectorsDrawXThenYThenZWithinTheirBounds) {
    // Bounds: every component lies in [min, max) and, over many draws, every value of
    // the range turns up in every component, both ends included.
    struct Range {
        int min, max;
    };
    for (const Range r : {Range{-15, 15}, Range{-2, 2}, Range{0, 1}, Range{3, 7}}) {
        SCOPED_TRACE(std::to_string(r.min) + ".." + std::to_string(r.max));
        pf::Random::Seed(7);
        std::set<int> seen[3];
        for (int i = 0; i < 2000; ++i) {
            const glm::vec3 v = SpawnEnemy::RandamVector3(r.min, r.max);
            for (int axis = 0; axis < 3; ++axis) {
                const float c = v[axis];
                EXPECT_EQ(c, std::floor(c)) << "a whole number";
                EXPECT_GE(c, float(r.min));
                EXPECT_LT(c, float(r.max));
                seen[axis].insert(int(c));
            }
        }
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(int(seen[axis].size()), r.max - r.min) << "axis " << axis;
    }
    // Order: three draws in a row of the shared generator, x first and z last, so a
    // vector takes the place of exactly three draws and the next draw follows them.
    for (uint64_t seed = 1; seed < 20; ++seed) {
        pf::Random::Seed(seed);
        std::vector<int> draws;
        for (int i = 0; i < 4; ++i) draws.push_back(pf::Random::Range(-1000, 1000));
        pf::Random::Seed(seed);
        const glm::vec3 v = SpawnEnemy::RandamVector3(-1000, 1000);
        const int next = pf::Random::Range(-1000, 1000);
        EXPECT_EQ(glm::ivec3(v), glm::ivec3(draws[0], draws[1], draws[2])) << "seed " << seed;
        EXPECT_EQ(next, draws[3]);
    }
}

} // namespace
