#pragma once
// A small play scene without a window: real physics over a flat floor whose top is
// y = 0, a player object carrying the inventory, and the game's own enemy template
// with the items' drop template. Enemies are copies of that template, so they share
// the material layout that every enemy of the run shares.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "scenes/SceneEnemies.h"
#include "scenes/SceneItems.h"
#include "combat/Enemy000AI.h"
#include "items/DropItemPickup.h"
#include "items/G_PlyaerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/fps/CharacterMotor.h"
#include "platform/fps/FPBoxModel.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace combat_test {

inline constexpr float kDt = 0.02f;
inline constexpr int kTerrainLayer = 10;

// A static mesh box standing for terrain, as the chunks are mesh colliders.
inline pf::GameObject* AddSolidBox(pf::Engine& e, const char* name, glm::vec3 center, glm::vec3 size) {
    pf::GameObject* o = e.CreateObject(name);
    o->layer = kTerrainLayer;
    auto mesh = pf::FPBoxModel::BoxMesh(center, size);
    o->AddComponent<pf::MeshFilter>([&](pf::MeshFilter& f) { f.SetMesh(mesh); });
    o->AddComponent<pf::MeshCollider>([&](pf::MeshCollider& c) { c.SetMesh(mesh); });
    return o;
}

// Records the named messages its object receives.
class MessageProbe : public pf::ComponentT<MessageProbe> {
public:
    std::vector<std::string> names;
    std::vector<float> amounts;
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override {
        names.emplace_back(name);
        float f = 0.0f;
        amounts.push_back(pf::MessageFloat(arg, &f) ? f : 0.0f);
        return true;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& s : names) n += s == name;
        return n;
    }
};

class CombatFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        pf::Random::Seed(20240611);
        engine.AddSystem(&physics);
        engine.RegisterScene("combat", [this](pf::Engine& e) {
            AddSolidBox(e, "Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
            player = e.CreateObject("Player");
            player->tag = "Player";
            player->transform().localPosition = playerStart;
            player->AddComponent<G_PlyaerData>();
            drop = MakeDropItemTemplate(e);
            enemyTemplate = MakeEnemyTemplate(e, drop);
            BuildExtras(e);
        });
        engine.LoadScene("combat");
        Frame();  // everything starts
    }
    void TearDown() override { pf::Time::setTimeScale(1.0f); }
    virtual void BuildExtras(pf::Engine&) {}

    void Frame(float dt = kDt) { engine.Step(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }
    double Now() const { return engine.time().time; }

    // A started enemy whose centre is at `center` (its feet 0.25 below). Its idle
    // roll always comes out 0, "nothing changes", unless a test sets `_randMAX`.
    Enemy000AI* SpawnAt(glm::vec3 center, int randMax = 1) {
        pf::GameObject* o = engine.Instantiate(*enemyTemplate, center, glm::quat(1, 0, 0, 0));
        auto* ai = o->GetComponent<Enemy000AI>();
        ai->_randMAX = randMax;
        Frame();
        return ai;
    }
    Enemy000AI* SpawnOnFloor(glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        Enemy000AI* ai = SpawnAt(at + glm::vec3(0.0f, 0.25f, 0.0f));
        for (int i = 0; i < 50 && !Motor(*ai).IsGrounded(); ++i) Frame();
        EXPECT_TRUE(Motor(*ai).IsGrounded());
        return ai;
    }
    static pf::CharacterMotor& Motor(const Enemy000AI& ai) { return *ai.GetComponent<pf::CharacterMotor>(); }
    static void Hit(const Enemy000AI& ai, float amount) { ai.gameObject()->SendMessage("Damage", amount); }

    static std::vector<glm::vec4> Colors(const Enemy000AI& ai) {
        std::vector<glm::vec4> out;
        for (const auto& m : ai.gameObject()->GetComponent<pf::MeshRenderer>()->materials()) out.push_back(m->color);
        return out;
    }
    static bool AllRed(const Enemy000AI& ai) {
        for (const glm::vec4& c : Colors(ai))
            if (c != glm::vec4(1, 0, 0, 1)) return false;
        return true;
    }
    static bool BaseColors(const Enemy000AI& ai) {
        return Enemy000AI::_bkColor && Colors(ai) == *Enemy000AI::_bkColor;
    }
    std::vector<DropItemPickup*> Drops() const { return engine.FindObjectsOfType<DropItemPickup>(); }

    // Frames until the enemy's object is gone (at most `limit` seconds); the game time
    // of the frame that removed it, or a negative number.
    double StepUntilGone(const pf::Ref<pf::GameObject>& enemy, float limit) {
        for (int i = 0; i < int(limit / kDt); ++i) {
            Frame();
            if (!enemy) return Now();
        }
        return -1.0;
    }

    glm::vec3 playerStart{20.0f, 0.0f, 20.0f};  // out of pickup reach of everything
    pf::PhysicsSystem physics;
    pf::Engine engine;  // declared last: torn down first, while physics still stands
    pf::GameObject* player = nullptr;
    pf::GameObject* drop = nullptr;
    pf::GameObject* enemyTemplate = nullptr;
};

} // namespace combat_test
