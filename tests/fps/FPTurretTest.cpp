// The automatic turret: it turns to the player in range, its slow shots hurt the
// player, and a shot into a wall leaves a decal in the decal manager.
#include "platform/fps/FPDecalManager.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "platform/fps/FPProjectile.h"
#include "platform/fps/FPTurret.h"
#include "platform/fps/FPUtility.h"
#include "tests/fps/PlayerRig.h"

using namespace fps_test;

namespace {

class FPTurretTest : public PlayerRig {
protected:
    void BuildExtras(pf::Engine& e) override {
        pf::GameObject* shot = e.CreateTemplate("Shot");
        shot->AddComponent<pf::FPProjectile>();
        pf::GameObject* decal = e.CreateTemplate("Decal");
        pf::GameObject* t = e.CreateObject("Turret");
        t->transform().localPosition = {0.0f, 1.0f, 8.0f};
        t->transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // roughly toward the player
        turret = t->AddComponent<pf::FPTurret>([&](pf::FPTurret& tr) {
            tr.projectileTemplate = shot;
            tr.decalTemplate = decal;
            tr.range = 12.0f;
            tr.fireInterval = 1.0f;
        });
    }
    void SetUp() override {
        pf::FPDecalManager::Clear();
        PlayerRig::SetUp();
    }
    void TearDown() override {
        pf::FPDecalManager::Clear();
        PlayerRig::TearDown();
    }
    pf::FPTurret* turret = nullptr;
};

TEST_F(FPTurretTest, TurnsToThePlayerAndHurtsThem) {
    auto* health = player->GetComponent<pf::FPPlayerDamageHandler>();
    Seconds(0.2f);
    const glm::vec3 toPlayer = controller().Center() - turret->transform().position();
    EXPECT_LT(pf::FPUtility::Angle(turret->transform().forward(), toPlayer), 5.0f);
    EXPECT_EQ(turret->shotsFired(), 1);
    Seconds(0.6f);  // 8 units at 6 per second: a slow shot
    EXPECT_FLOAT_EQ(health->currentHealth, health->maxHealth);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, health->maxHealth - turret->projectileDamage);
}

TEST_F(FPTurretTest, HoldsFireOutOfRangeAndOutOfSight) {
    const int early = turret->shotsFired();  // it saw the player at the start
    controller().Teleport({0.0f, 0.0f, -10.0f});  // 18 units off
    Seconds(2.0f);
    EXPECT_EQ(turret->shotsFired(), early);
    controller().Teleport({0.0f, 0.0f, 2.0f});
    AddSolidBox(engine, "Wall", {0.0f, 1.0f, 5.0f}, {4.0f, 3.0f, 0.5f});
    Seconds(2.0f);
    EXPECT_EQ(turret->shotsFired(), early);
    engine.Destroy(engine.Find("Wall"));
    Seconds(0.5f);  // in sight again: it fires at once
    EXPECT_EQ(turret->shotsFired(), early + 1);
}

TEST_F(FPTurretTest, AShotIntoAWallLeavesADecal) {
    Seconds(0.1f);  // it fires at the player
    ASSERT_EQ(turret->shotsFired(), 1);
    controller().Teleport({10.0f, 0.0f, 0.0f});  // out of the way; the shot flies on
    turret->setEnabled(false);
    AddSolidBox(engine, "Wall", {0.0f, 1.0f, -4.25f}, {4.0f, 3.0f, 0.5f});  // face at z = -4
    Seconds(3.0f);
    EXPECT_EQ(pf::FPDecalManager::Count(), 1u);
    EXPECT_EQ(engine.Find("Shot"), nullptr);
    pf::GameObject* decal = engine.Find("Decal");
    ASSERT_NE(decal, nullptr);
    EXPECT_NEAR(decal->transform().position().z, -4.0f + 0.01f, 0.005f);
}

} // namespace
