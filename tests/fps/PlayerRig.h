#pragma once
// The play scene's player on a flat floor, without a window: the real player
// assembly, real physics, and an input system that the test feeds with SDL events
// frame by frame (no event queue, no display).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "combat/vp_FPWeaponMyItemAttack.h"
#include "combat/vp_FPWeaponMyTumeAttack.h"
#include "control/vp_FPInput.h"
#include "core/G_GameState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPBoxModel.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPController.h"
#include "platform/fps/FPEventBus.h"
#include "platform/fps/FPPause.h"
#include "platform/fps/FPWeaponInventory.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/PauseMenu.h"
#include "scenes/ScenePlayer.h"
#include "tests/input/InputEvents.h"

namespace fps_test {

inline constexpr float kDt = 0.02f;
inline constexpr int kTerrainLayer = 10;

// A static box collider standing for terrain (mesh colliders, as the chunks have).
inline pf::GameObject* AddSolidBox(pf::Engine& e, const char* name, glm::vec3 center, glm::vec3 size,
                                   int layer = kTerrainLayer) {
    pf::GameObject* o = e.CreateObject(name);
    o->layer = layer;
    auto mesh = pf::FPBoxModel::BoxMesh(center, size);
    o->AddComponent<pf::MeshFilter>([&](pf::MeshFilter& f) { f.SetMesh(mesh); });
    o->AddComponent<pf::MeshCollider>([&](pf::MeshCollider& c) { c.SetMesh(mesh); });
    return o;
}

// Counts the "Damage" messages its object receives and when they came.
class DamageProbe : public pf::ComponentT<DamageProbe> {
public:
    std::vector<float> amounts;
    std::vector<double> times;
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override {
        if (name != "Damage") return false;
        float f = 0.0f;
        pf::MessageFloat(arg, &f);
        amounts.push_back(f);
        times.push_back(pf::Engine::Get().time().time);
        return true;
    }
};

class PlayerRig : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
        input.SetScreenSize(1280, 720);
        engine.AddSystem(&physics);
        engine.RegisterScene("rig", [this](pf::Engine& e) {
            AddSolidBox(e, "Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
            player = BuildPlayer(e, playerStart);
            BuildExtras(e);
        });
        engine.LoadScene("rig");
        Frame();  // everything starts
    }
    void TearDown() override {
        pf::FPPause::Set(false);  // process-wide: never leave it on for the next test
        G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
    }
    // More scene objects, built with the player.
    virtual void BuildExtras(pf::Engine&) {}

    void Frame(const std::vector<pf::InputEvent>& events = {}, float dt = kDt) {
        input.NewFrame();
        for (const pf::InputEvent& e : events) input.HandleEvent(e);
        engine.Step(dt);
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Frame({}, dt);
    }
    void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }
    static pf::InputEvent KeyEvent(pf::Key sc, bool down) { return pf::test::KeyEvent(sc, down); }
    void Press(pf::Key sc) { Frame({KeyEvent(sc, true)}); }
    void Release(pf::Key sc) { Frame({KeyEvent(sc, false)}); }
    void Tap(pf::Key sc) {
        Press(sc);
        Release(sc);
    }
    // For tests of the input's own cursor rules: the player's pause menu re-applies
    // its rule late in every frame, over whatever the input set, so it goes.
    void WithoutPauseMenu() {
        if (auto* menu = player->GetComponent<pf::PauseMenu>()) menu->setEnabled(false);
    }
    // Waits out a weapon switch and wields `id` the normal way.
    void Wield(int id) {
        bus().SetWeapon.TryStart(id);
        Seconds(inventory().switchDuration + 0.1f);
        ASSERT_EQ(inventory().CurrentWeaponID(), id);
    }

    pf::FPEventBus& bus() { return *player->GetComponent<pf::FPEventBus>(); }
    vp_FPInput& fpInput() { return *player->GetComponent<vp_FPInput>(); }
    pf::FPController& controller() { return *player->GetComponent<pf::FPController>(); }
    pf::FPWeaponInventory& inventory() { return *player->GetComponent<pf::FPWeaponInventory>(); }
    pf::GameObject& cameraObject() { return *engine.Find("FPSCamera"); }
    pf::FPCamera& camera() { return *cameraObject().GetComponent<pf::FPCamera>(); }
    vp_FPWeaponMyTumeAttack& claws() { return *engine.Find("Claws")->GetComponent<vp_FPWeaponMyTumeAttack>(); }
    GAME_STATE state() const { return G_GameState::Instance()._GAME_STATE; }

    glm::vec3 playerStart{0.0f, 0.0f, 0.0f};
    pf::InputSystem input;
    pf::PhysicsSystem physics;
    pf::Engine engine;  // last: torn down first, while physics still stands
    pf::GameObject* player = nullptr;
};

// A bus handler that records what the input asks for, refusing every start so the
// player's state stays put.
class BusRecorder : public pf::FPEventHandler {
public:
    std::vector<int> setWeapon;  // arguments of SetWeapon starts
    int prev = 0, next = 0;
    void BindEvents(pf::FPEventBus& bus, const void* owner) override {
        bus.SetWeapon.AddStartCondition(owner, [this](const pf::FPActivity& a) {
            setWeapon.push_back(a.Argument());
            return false;
        });
        bus.SetPrevWeapon.Bind(owner, [this] { return ++prev, false; });
        bus.SetNextWeapon.Bind(owner, [this] { return ++next, false; });
    }
};

} // namespace fps_test
