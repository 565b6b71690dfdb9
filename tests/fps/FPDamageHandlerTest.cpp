// Health and death: the framework handler dies after its delay and leaves its death
// objects; the player's comes back at the start point instead.
#include "platform/fps/FPDamageHandler.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "tests/fps/PlayerRig.h"

using namespace fps_test;

namespace {

// The target starts with 10 health, a death delay between 0.2 and 0.3 s and one template to leave
// behind. Hit sends the same Damage message to the target and to the player, so both handlers are
// reached as game code would reach them. The tests then step time and read the health, the active
// flag and the scene.
class FPDamageTest : public PlayerRig {
protected:
    void BuildExtras(pf::Engine& e) override {
        pf::GameObject* remains = e.CreateTemplate("Remains");
        target = e.CreateObject("Target");
        target->transform().localPosition = {5.0f, 0.0f, 5.0f};
        handler = target->AddComponent<pf::FPBasicDamageHandler>([&](pf::FPBasicDamageHandler& h) {
            h.maxHealth = h.currentHealth = 10.0f;
            h.minDeathDelay = 0.2f;
            h.maxDeathDelay = 0.3f;
            h.deathSpawnObjects = {remains};
        });
    }
    void Hit(pf::GameObject& o, float amount) { o.SendMessage("Damage", amount); }
    pf::GameObject* target = nullptr;
    pf::FPBasicDamageHandler* handler = nullptr;
};

TEST_F(FPDamageTest, HealthFallsAndNeverHealsPastTheMaximum) {
    // Each pair is the damage and the health expected after it, and health carries over from row
    // to row, so the order matters: 10 - 4 = 6, 6 + 10 is held at 10, 10 - 9 = 1, 1 - 1 = 0, and 5
    // more stays at 0.
    const std::pair<float, float> hits[] = {{4, 6}, {-10, 10}, {9, 1}, {1, 0}, {5, 0}};
    for (auto [amount, health] : hits) {
        Hit(*target, amount);
        EXPECT_FLOAT_EQ(handler->currentHealth, health) << "after " << amount;
    }
}

TEST_F(FPDamageTest, DiesAfterTheDelayAndLeavesItsDeathObjects) {
    Hit(*target, 12.0f);
    EXPECT_TRUE(target->activeSelf());
    // 0.18 s is short of the smallest delay and 0.34 s in total is past the largest, so the checks
    // hold whatever delay is used in between.
    Seconds(0.18f);
    EXPECT_TRUE(target->activeSelf());
    Seconds(0.16f);
    EXPECT_FALSE(target->activeSelf());
    pf::GameObject* remains = engine.Find("Remains");
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->transform().position(), glm::vec3(5.0f, 0.0f, 5.0f));
}

TEST_F(FPDamageTest, ThePlayerComesBackAtTheStartPointWithFullHealth) {
    auto* health = player->GetComponent<pf::FPPlayerDamageHandler>();
    health->startPoint = {2.0f, 0.0f, 2.0f};
    controller().Teleport({-6.0f, 0.0f, 4.0f});
    Hit(*player, 30.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, health->maxHealth - 30.0f);
    // 30 health is already gone, so a hit of the full maximum is more than enough to kill.
    Hit(*player, health->maxHealth);
    Frames(3);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FLOAT_EQ(health->currentHealth, health->maxHealth);
    EXPECT_NEAR(glm::distance(player->transform().position(), glm::vec3(2.0f, 0.0f, 2.0f)), 0.0f, 0.05f);
    EXPECT_EQ(health->respawns, 1);
}

} // namespace
