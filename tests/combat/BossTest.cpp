// The boss's health rules, its death through the framework handler, and the boss the
// play scene builds: hit parts, turret, shots and their marks.
#include "combat/Boss000AI.h"
#include "combat/DeleteBulletDecalsOnTime.h"
#include "platform/fps/FPDecalManager.h"
#include "platform/fps/FPTimer.h"
#include "platform/fps/FPTurret.h"
#include "combat/ReSpon.h"
#include "combat/SpawnEnemy.h"
#include "tests/combat/CombatFixture.h"
#include "world/G_MapData.h"
#include "world/G_World.h"

using namespace combat_test;

namespace {

// A bare boss without turret or hit parts, so that only its health and death rules act. The probe
// on the same object counts the messages that reach it, `Die` among them.
class BossHealthTest : public CombatFixture {
protected:
    void BuildExtras(pf::Engine& e) override {
        remains = e.CreateTemplate("Remains");
        bossObject = e.CreateObject("Boss");
        // Away from the origin, so the check on where the remains appear cannot pass by a default
        // position.
        bossObject->transform().localPosition = {-5.0f, 1.0f, 0.0f};
        probe = bossObject->AddComponent<MessageProbe>();
        boss = bossObject->AddComponent<Boss000AI>([&](Boss000AI& b) {
            b.maxHealth = b.currentHealth = 10.0f;
            // Equal limits turn the random delay into a fixed 0.5 s, which lets a test check just
            // before and just after it.
            b.minDeathDelay = 0.5f;
            b.maxDeathDelay = 0.5f;
            b.deathSpawnObjects = {remains};
        });
    }
    // Goes by message, the way hits arrive from outside, and not by a direct call.
    void Hit(float amount) { bossObject->SendMessage("Damage", amount); }

    pf::GameObject* remains = nullptr;
    pf::GameObject* bossObject = nullptr;
    MessageProbe* probe = nullptr;
    Boss000AI* boss = nullptr;
};

TEST_F(BossHealthTest, HealthFallsHealsUpToTheMaximumAndStopsOnceBeaten) {
    struct Step {
        float hit;
        float health;
    };
    // A negative hit heals. From 9, healing 3 would give 12 but stops at the maximum of 10. The
    // hit that takes 2 to -2 is not cut off at 0, and from then on neither a hit nor a heal of 20
    // changes anything.
    const Step steps[] = {{-5.0f, 10.0f}, {4.0f, 6.0f}, {-3.0f, 9.0f}, {-3.0f, 10.0f}, {4.0f, 6.0f},
                          {4.0f, 2.0f},   {4.0f, -2.0f}, {4.0f, -2.0f}, {-20.0f, -2.0f}};
    for (const Step& s : steps) {
        Hit(s.hit);
        EXPECT_FLOAT_EQ(boss->currentHealth, s.health) << "after " << s.hit;
    }
    EXPECT_EQ(Boss000AI::Instance, boss);
}

TEST_F(BossHealthTest, DiesAfterItsDelayThroughItsOwnObject) {
    Hit(4.0f);
    Hit(4.0f);
    // 10 - 3 * 4 = -2, so this third hit beats the boss and starts the delay.
    Hit(4.0f);
    Hit(4.0f);  // during the delay: changes nothing
    // 0.46 s is just short of the delay of 0.5 s; the further 0.1 s below takes the time past it.
    Seconds(0.46f);
    EXPECT_EQ(probe->Count("Die"), 0);
    EXPECT_TRUE(bossObject->activeSelf());
    Seconds(0.1f);
    EXPECT_EQ(probe->Count("Die"), 1) << "one death for all the hits";
    EXPECT_FALSE(bossObject->activeSelf());
    pf::GameObject* left = engine.Find("Remains");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->transform().position(), glm::vec3(-5.0f, 1.0f, 0.0f));
    EXPECT_FALSE(pf::Log::Contains("has no receiver"));
}

TEST_F(BossHealthTest, TheDelayIsDrawnBetweenTheTwoSettings) {
    boss->minDeathDelay = 0.2f;
    boss->maxDeathDelay = 0.6f;
    Hit(10.0f);
    EXPECT_FLOAT_EQ(boss->currentHealth, 0.0f);  // exactly 0 is beaten
    const double hit = Now();
    double died = -1.0;
    for (int i = 0; i < 60 && died < 0; ++i) {
        Frame();
        // The object switching itself off is the sign of death, noticed at the end of a frame.
        if (!bossObject->activeSelf()) died = Now();
    }
    EXPECT_GE(died - hit, 0.2 - 1e-6);
    // Death can only happen on a frame, so it may come up to one frame after the drawn delay. The
    // 1e-6 covers rounding in the clock.
    EXPECT_LE(died - hit, 0.6 + kDt + 1e-6);
}

TEST_F(BossHealthTest, IgnoresHitsWhileSwitchedOff) {
    boss->setEnabled(false);
    Hit(4.0f);  // messages reach a disabled component; it must not take them
    EXPECT_FLOAT_EQ(boss->currentHealth, 10.0f);
    // Enabled again, so that the next refusal can come only from the inactive object.
    boss->setEnabled(true);
    bossObject->SetActive(false);
    // Called directly, so the result rests on the boss's own check and not on whether messages
    // reach an inactive object.
    boss->Damage(4.0f);
    EXPECT_FLOAT_EQ(boss->currentHealth, 10.0f);
}

// The boss of the play scene, on the floor of this test.
class SceneBossTest : public CombatFixture {
protected:
    void SetUp() override {
        // The decal manager's list is static and outlives a test. Marks left by another test would
        // spoil the count of exactly one.
        pf::FPDecalManager::Clear();
        // Set before the base SetUp, which builds the scene and places the player.
        playerStart = {0.0f, 0.5f, 6.0f};  // in front of it, level with its cannon
        CombatFixture::SetUp();
    }
    void TearDown() override {
        pf::FPDecalManager::Clear();
        CombatFixture::TearDown();
    }
    void BuildExtras(pf::Engine& e) override {
        // Records the damage messages the player gets, with their amounts.
        player->AddComponent<MessageProbe>();
        guardian = BuildBoss(e, {0.0f, 0.0f, 0.0f});
    }
    Boss000AI& boss() { return *guardian->GetComponent<Boss000AI>(); }
    pf::GameObject* guardian = nullptr;
};

TEST_F(SceneBossTest, EveryHitPartHurtsTheOneHealthAndTheStageFindsIt) {
    const float full = boss().maxHealth;
    EXPECT_GT(full, 0.0f);
    // The legs are an object of their own, yet the hit must come off the same health that the
    // guardian's hits reduce.
    engine.Find("BossLegs")->SendMessage("Damage", 5.0f);
    EXPECT_FLOAT_EQ(boss().currentHealth, full - 5.0f);
    guardian->SendMessage("Damage", 5.0f);
    EXPECT_FLOAT_EQ(boss().currentHealth, full - 10.0f);
    // What the stage's clear test looks at: the turret objects' damage handlers.
    auto turrets = engine.FindObjectsOfType<pf::FPTurret>();
    ASSERT_EQ(turrets.size(), 1u);
    // Asks for the base type, as the clear test does, and must get the boss itself and not a
    // second handler with its own health.
    EXPECT_EQ(turrets[0]->GetComponent<pf::FPDamageHandler>(), &boss());
    EXPECT_FALSE(boss().deathSound) << "its fall is the sound manager's effect, heard once, not a clip of its own as well";
    EXPECT_FALSE(pf::Log::Contains("notFound"));
}

TEST_F(SceneBossTest, ABeatenGuardianBurstsAndLeavesItsLegs) {
    guardian->SendMessage("Damage", boss().maxHealth);
    EXPECT_LE(boss().currentHealth, 0.0f);
    // The delay is drawn at random, so waiting for its maximum and a little more covers every
    // draw.
    Seconds(boss().maxDeathDelay + 0.1f);
    EXPECT_FALSE(guardian->activeInHierarchy());
    EXPECT_NE(engine.Find("BossBurst"), nullptr);
    EXPECT_NE(engine.Find("BossLegs"), nullptr);
    engine.Find("BossLegs")->SendMessage("Damage", 5.0f);  // a beaten boss takes no more
    EXPECT_LE(boss().currentHealth, 0.0f);
}

TEST_F(SceneBossTest, ItsSlowShotsHurtThePlayerAndMarkTheGroundForAWhile) {
    auto* hurt = player->GetComponent<MessageProbe>();
    auto* turret = guardian->GetComponent<pf::FPTurret>();
    Seconds(3.0f);
    ASSERT_GE(turret->shotsFired(), 1);
    ASSERT_GE(hurt->Count("Damage"), 1);
    EXPECT_FLOAT_EQ(hurt->amounts.front(), turret->projectileDamage);

    // Out of range just after a shot: it flies on into the ground and leaves a mark.
    const int shots = turret->shotsFired();
    // Waits for the shot count to change, so that the player leaves while a new shot is still in
    // flight.
    for (int i = 0; i < 200 && turret->shotsFired() == shots; ++i) Frame();
    player->transform().setPosition({40.0f, 0.5f, 40.0f});
    for (int i = 0; i < 200 && pf::FPDecalManager::Count() == 0; ++i) Frame();
    ASSERT_EQ(pf::FPDecalManager::Count(), 1u);
    pf::GameObject* mark = engine.Find("BulletDecal");
    ASSERT_NE(mark, nullptr);
    // Read now, because the mark and its component will be gone after the wait.
    const float life = mark->GetComponent<DeleteBulletDecalsOnTime>()->_DeleteTime;
    // The reference turns false once the object is destroyed, where a raw pointer would be left
    // dangling.
    pf::Ref<pf::GameObject> markRef(mark);
    Seconds(life + 0.1f);
    EXPECT_FALSE(markRef);
    EXPECT_EQ(pf::FPDecalManager::Count(), 0u);
    EXPECT_FALSE(pf::Log::Contains("絶対とおらないあはず"));
}

// The play scene's enemies in a real new world: the boss in the shrine's hollow.
class ShrineTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        // Physics joins the engine before the scene loads, as in a running game, so the colliders
        // built there have a world.
        engine.AddSystem(&physics);
        engine.RegisterScene("shrine", [this](pf::Engine& e) {
            pf::GameObject* w = e.CreateObject("World");
            w->AddComponent<G_MapData>();
            world = w->AddComponent<G_World>([](G_World& g) { g._CreateTree = false; });
            player = e.CreateObject("Player");
            player->tag = "Player";
            BuildEnemies(e);
        });
        engine.LoadScene("shrine");
        engine.Step(0.02f);  // the world is made and the shrine stamped
    }
    // Every cell that the box around `center` reaches holds `id`.
    void ExpectCells(glm::vec3 center, glm::vec3 size, uint8_t id) const {
        // Cells are centred on whole numbers, so rounding a coordinate gives its cell. The 1e-3
        // draws the box in slightly, so a face lying on a border does not count the neighbour:
        // centre 2 with size 1 gives round(1.501) = 2 to round(2.499) = 2, where a plain 2.5 would
        // round to 3.
        const glm::ivec3 lo = glm::ivec3(glm::round(center - 0.5f * size + 1e-3f));
        const glm::ivec3 hi = glm::ivec3(glm::round(center + 0.5f * size - 1e-3f));
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) EXPECT_EQ(world->Block(x, y, z), id) << x << " " << y << " " << z;
    }
    // Declared before the engine, so it is destroyed after the engine that points to it.
    pf::PhysicsSystem physics;
    pf::Engine engine;
    G_World* world = nullptr;
    pf::GameObject* player = nullptr;
};

TEST_F(ShrineTest, TheBossStandsOnTheIronFloorInsideTheHollowShrine) {
    pf::GameObject* legs = engine.Find("BossLegs");
    pf::GameObject* guardian = engine.Find("Boss000");
    ASSERT_NE(legs, nullptr);
    ASSERT_NE(guardian, nullptr);
    // The legs' position is their middle, 0.45 above the soles.
    const glm::vec3 feet = legs->transform().position() - glm::vec3(0.0f, 0.45f, 0.0f);
    // Half a unit below the soles lies the centre of the cell that carries them: soles at 20.5
    // give 20, whose top face is at 20.5.
    EXPECT_EQ(world->Block(int(feet.x), int(std::floor(feet.y - 0.5f)), int(feet.z)), 6) << "iron underfoot";
    EXPECT_FLOAT_EQ(feet.y - std::floor(feet.y), 0.5f) << "on a cell's top face";
    // Id 0 is an empty cell, so neither body may be stuck in the shrine's blocks.
    ExpectCells(legs->transform().position(), legs->GetComponent<pf::BoxCollider>()->size, 0);
    ExpectCells(guardian->transform().position(), guardian->GetComponent<pf::BoxCollider>()->size, 0);
    EXPECT_NE(player->GetComponent<ReSpon>(), nullptr);
    EXPECT_NE(engine.FindObjectOfType<SpawnEnemy>(), nullptr);
}

} // namespace
