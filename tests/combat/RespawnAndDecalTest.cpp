// The fall-back respawn below the world, and the bullet marks that remove themselves.
#include "combat/DeleteBulletDecalsOnTime.h"
#include "combat/ReSpon.h"
#include "platform/fps/FPController.h"
#include "platform/fps/FPDecalManager.h"
#include "tests/combat/CombatFixture.h"

using namespace combat_test;

namespace {

class RespawnTest : public CombatFixture {};

// The limit is strict: -60 itself stays, while -60.01 goes to 60. The height is set to 60 rather
// than shifted, as -500 also ends there, and x and z keep their values.
TEST_F(RespawnTest, OnlyBelowMinusSixtyIsAnObjectPutBackAtSixty) {
    struct Case {
        float y, after;
    };
    for (const Case& c : {Case{-60.0f, -60.0f}, Case{-60.01f, 60.0f}, Case{-59.0f, -59.0f}, Case{-500.0f, 60.0f}}) {
        for (float scale : {1.0f, 0.0f}) {  // also while the game is stopped
            SCOPED_TRACE(testing::Message() << c.y << " at time scale " << scale);
            pf::GameObject* o = engine.CreateObject("Faller");
            o->AddComponent<ReSpon>();
            o->transform().setPosition({3.0f, c.y, -7.0f});
            pf::Time::setTimeScale(scale);
            Frames(2);
            // The time scale is shared by the whole process, so it is put back before the next
            // case.
            pf::Time::setTimeScale(1.0f);
            EXPECT_EQ(o->transform().position(), glm::vec3(3.0f, c.after, -7.0f));
            engine.Destroy(o);
        }
    }
}

// A creature that falls off the world comes back from above and keeps falling.
TEST_F(RespawnTest, AnEnemyOffTheEdgeFallsBackInFromAbove) {
    // The floor ends at x = 30, so at x = 100 there is only falling. The start is one unit above
    // the limit, which leaves the loop's 100 frames, 2 s, ample time to sink past it.
    Enemy000AI* e = SpawnAt({100.0f, -59.0f, 0.0f});  // nothing below it
    ASSERT_LT(e->transform().position().y, -59.0f);
    bool back = false;
    for (int i = 0; i < 100 && !back; ++i) {
        Frame();
        back = e->transform().position().y > 0.0f;  // moved up in the frame it sank past -60
    }
    ASSERT_TRUE(back);
    // Five frames are 0.1 s of falling, enough to drop below 60 but not as far as 55. A motor that
    // had kept its old position would drag the enemy back to about -60.
    Frames(5);
    const float y = e->transform().position().y;
    EXPECT_LT(y, 60.0f);
    EXPECT_GT(y, 55.0f) << "its motor went along and did not pull it back";
}

// Starts just 0.1 above the limit, so the ten frames cover both the sinking past -60 and the first
// part of the new fall from 60.
TEST_F(RespawnTest, ThePlayerIsMovedWithItsController) {
    pf::GameObject* p = engine.CreateObject("Walker");
    p->transform().localPosition = {100.0f, -59.9f, 0.0f};
    p->AddComponent<pf::FPController>();
    p->AddComponent<ReSpon>();
    Frames(10);
    const float y = p->transform().position().y;
    EXPECT_GT(y, 55.0f);
    EXPECT_LT(y, 60.0f);
}

// The decal list and its limit are static and outlive a test, so the limit is saved and restored
// and the list is emptied on both sides.
class DecalTest : public CombatFixture {
protected:
    void SetUp() override {
        defaultMax = pf::FPDecalManager::maxDecals();
        pf::FPDecalManager::Clear();
        CombatFixture::SetUp();
    }
    void TearDown() override {
        pf::FPDecalManager::SetMaxDecals(defaultMax);
        pf::FPDecalManager::Clear();
        CombatFixture::TearDown();
    }
    pf::GameObject* Decal(bool listed) {
        pf::GameObject* d = engine.CreateObject("Decal");
        d->AddComponent<DeleteBulletDecalsOnTime>();
        if (listed) pf::FPDecalManager::Add(d);
        return d;
    }
    size_t defaultMax = 0;
};

// 1.9 s of play leave the mark standing, the 5 s at time scale 0 do not count, and 0.2 s more make
// 2.1 s, by which time it is gone.
TEST_F(DecalTest, LivesItsTimeOfGameTimeThenLeavesTheListAndTheScene) {
    pf::Ref<pf::GameObject> d(Decal(true));
    Seconds(1.9f);
    EXPECT_TRUE(d);
    pf::Time::setTimeScale(0.0f);
    Seconds(5.0f);
    pf::Time::setTimeScale(1.0f);
    EXPECT_TRUE(d) << "a stopped game holds it";
    EXPECT_TRUE(pf::FPDecalManager::Contains(d.get()));
    Seconds(0.2f);
    EXPECT_FALSE(d);
    EXPECT_EQ(pf::FPDecalManager::Count(), 0u);
    EXPECT_FALSE(pf::Log::Contains("絶対とおらないあはず"));
}

// Both marks run out in the same wait, but the message is expected once: from the one taken off
// the list, not from the one still on it.
TEST_F(DecalTest, ADecalNoLongerListedIsRemovedAllTheSameAndSaysSo) {
    pf::Ref<pf::GameObject> kept(Decal(true));
    pf::Ref<pf::GameObject> dropped(Decal(true));
    ASSERT_TRUE(pf::FPDecalManager::Remove(dropped.get()));
    Seconds(2.1f);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(pf::Log::Count("絶対とおらないあはず"), 1);
}

TEST_F(DecalTest, ADecalTheManagerRemovedEarlyEndsQuietly) {
    pf::FPDecalManager::SetMaxDecals(1);
    pf::Ref<pf::GameObject> oldest(Decal(true));
    Decal(true);  // pushes the oldest out of the list and the scene
    Frame();
    EXPECT_FALSE(oldest);
    // Runs past the lifetime of both marks, so neither the one pushed out nor the one that stayed
    // may have logged the message.
    Seconds(2.1f);
    EXPECT_FALSE(pf::Log::Contains("絶対とおらないあはず"));
}

} // namespace
