// The claws and the held block on the real player: the hit test's reach and mask,
// the one pending hit test per claws, the push, the route to the terrain editor, and
// what the attack intent does to the animation.
#include "platform/fps/FPAnimator.h"
#include "platform/physics/Rigidbody.h"
#include "tests/fps/PlayerRig.h"
#include "world/G_ModifyTerrain.h"
#include "world/TerrainDamageRelay.h"

using namespace fps_test;

namespace {

constexpr float kEye = 1.6f;  // the camera looks north (+z) from (0, 1.6, 0)

class MeleeTest : public PlayerRig {
protected:
    void SetUp() override {
        PlayerRig::SetUp();
        fpInput().setEnabled(false);  // the tests strike by hand unless they say otherwise
    }
    // A flat target facing the camera, its near face `distance` ahead.
    pf::GameObject* Target(float distance, int layer) {
        pf::GameObject* t = engine.CreateObject("Target");
        t->layer = layer;
        t->transform().localPosition = {0.0f, kEye, distance + 0.05f};
        t->AddComponent<pf::BoxCollider>([](pf::BoxCollider& b) { b.size = {2.0f, 2.0f, 0.1f}; });
        t->AddComponent<DamageProbe>();
        return t;
    }
    void Strike() { claws().OnTumeAttack(0.0f); }
};

TEST_F(MeleeTest, TheSweepReachesTwoUnitsPlusItsRadiusAndSkipsMaskedLayers) {
    struct Case {
        float distance;
        int layer;
        bool hit;
    };
    const Case cases[] = {
        {2.2f, 0, true},  {2.4f, 0, false}, {1.0f, 10, true}, {1.0f, 26, false},
        {1.0f, 30, false}, {1.0f, 2, false}, {1.0f, 29, false}, {1.0f, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " on layer " << c.layer);
        pf::GameObject* t = Target(c.distance, c.layer);
        Frame();
        Strike();
        Seconds(0.2f);
        auto& got = t->GetComponent<DamageProbe>()->amounts;
        EXPECT_EQ(got, c.hit ? std::vector<float>{5.0f} : std::vector<float>{});
        engine.Destroy(t);
        Frame();
    }
}

TEST_F(MeleeTest, ASecondStrikeReplacesThePendingHitTest) {
    pf::GameObject* t = Target(1.5f, 0);
    Frame();
    Strike();
    Frames(5, 0.01f);
    const double second = engine.time().time;
    Strike();
    Frames(40, 0.01f);
    const auto& times = t->GetComponent<DamageProbe>()->times;
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0] - second, 0.11, 0.0101);
    EXPECT_EQ(claws().hitTests(), 1);
}

TEST_F(MeleeTest, ALooseBodyGetsOnePushAlongTheAim) {
    struct Case {
        float timeScale;
        bool kinematic;
        float speed;  // along the aim afterwards
    };
    // camera-forward x 1000 x 0.02 / fixed step, once: 20 units/s on 1 kg, whatever the
    // time scale.
    const Case cases[] = {{1.0f, false, 20.0f}, {0.5f, false, 20.0f}, {1.0f, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeScale << (c.kinematic ? " kinematic" : ""));
        pf::Time::setTimeScale(c.timeScale);
        pf::GameObject* box = engine.CreateObject("Box");
        box->transform().localPosition = {0.0f, kEye, 1.5f};
        auto* body = box->AddComponent<pf::Rigidbody>([&](pf::Rigidbody& r) {
            r.useGravity = false;
            r.isKinematic = c.kinematic;
        });
        box->AddComponent<pf::BoxCollider>([](pf::BoxCollider& b) { b.size = glm::vec3(0.5f); });
        Frame();
        Strike();
        Seconds(0.16f / c.timeScale);
        EXPECT_NEAR(body->velocity().z, c.speed, 1.0f);
        EXPECT_NEAR(body->velocity().x, 0.0f, 0.1f);
        Seconds(0.1f / c.timeScale);
        EXPECT_NEAR(body->velocity().z, c.speed, 1.0f);  // once, not every step
        engine.Destroy(box);
        Frame();
    }
    pf::Time::setTimeScale(1.0f);
    for (const pf::LogLine& line : pf::Log::Lines()) EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;
}

class TerrainRouteTest : public MeleeTest {
protected:
    void BuildExtras(pf::Engine& e) override {
        pf::GameObject* world = e.CreateObject("World");
        world->AddComponent<G_ModifyTerrain>();
        terrainProbe = world->AddComponent<DamageProbe>();
        // A chunk as the streaming makes them: terrain layer, mesh collider, relay.
        pf::GameObject* chunk = AddSolidBox(e, "Chunk", {0.0f, kEye, 2.0f}, {3.0f, 3.0f, 1.0f});
        chunk->AddComponent<TerrainDamageRelay>();
        chunkProbe = chunk->AddComponent<DamageProbe>();
    }
    DamageProbe* terrainProbe = nullptr;
    DamageProbe* chunkProbe = nullptr;
};

TEST_F(TerrainRouteTest, EachStrikeOnTheTerrainReachesTheTerrainEditorOnce) {
    Strike();
    Seconds(0.2f);
    Strike();
    Seconds(0.2f);
    EXPECT_EQ(terrainProbe->amounts, (std::vector<float>{5.0f, 5.0f}));
    EXPECT_EQ(chunkProbe->amounts.size(), 2u);  // the chunk heard it too, and passed it on
}

TEST_F(MeleeTest, TheHeldBlockPlacesInsteadOfDamaging) {
    pf::GameObject* t = Target(1.0f, 0);
    Wield(2);
    auto* item = engine.Find("HandBlock")->GetComponent<vp_FPWeaponMyItemAttack>();
    item->OnTumeAttack(0.0f);
    Seconds(0.2f);
    EXPECT_TRUE(pf::Log::Contains("ApplyDamage"));
    EXPECT_TRUE(t->GetComponent<DamageProbe>()->amounts.empty());
}

TEST_F(MeleeTest, TheAttackFlagFollowsTheIntentOnlyWhileTheWeaponIsOut) {
    auto* anim = engine.Find("Claws")->GetComponent<pf::FPAnimator>();
    Frame();
    EXPECT_FALSE(anim->GetBool("attack"));
    EXPECT_FLOAT_EQ(anim->speed, 0.4f);
    ASSERT_TRUE(bus().Attack.TryStart());
    Frame();
    EXPECT_TRUE(anim->GetBool("attack"));
    // A switch ends the attack, but the flag is left as it was, also once the claws are away.
    ASSERT_TRUE(bus().SetWeapon.TryStart(2));
    Frame();
    EXPECT_TRUE(anim->GetBool("attack"));
    Seconds(0.5f);
    ASSERT_EQ(inventory().CurrentWeaponID(), 2);
    EXPECT_TRUE(anim->GetBool("attack"));
}

TEST_F(MeleeTest, HoldingAttackSwingsAndHitsWhatIsAhead) {
    fpInput().setEnabled(true);
    pf::GameObject* t = Target(1.5f, 0);
    Frame({pf::test::MouseButton(pf::kPointerLeft, true, 640, 360)});
    Seconds(1.0f);  // a swing is 0.75 s, its strike 0.3 s in, the hit 0.11 s later
    EXPECT_EQ(t->GetComponent<DamageProbe>()->amounts.size(), 1u);
    Frame({pf::test::MouseButton(pf::kPointerLeft, false, 640, 360)});
    Seconds(1.5f);  // the second swing, under way, still strikes
    EXPECT_EQ(t->GetComponent<DamageProbe>()->amounts.size(), 2u);
    Seconds(1.5f);
    EXPECT_EQ(t->GetComponent<DamageProbe>()->amounts.size(), 2u);
}

} // namespace
