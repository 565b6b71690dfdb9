#include "app/GameAutomation.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "flow/GAME_STATE.h"
#include "flow/G_GameState.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/store/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "world/G_World.h"

namespace {

using pf::CommandResult;
using Args = pf::ScriptRunner::Args;

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

bool Floats(const Args& a, size_t count, float* out) {
    if (a.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!pf::ParseFloatWord(a[i], &out[i])) return false;
    }
    return true;
}

// What scripts move and ask about: the player, or the free camera until a player exists.
pf::GameObject* Mover() {
    pf::Engine& e = pf::Engine::Get();
    if (pf::GameObject* p = e.FindWithTag("Player")) return p;
    return e.FindWithTag("MainCamera");
}

CommandResult Teleport(const Args& a) {
    float v[3];
    if (!Floats(a, 3, v)) return CommandResult::Error("usage: teleport X Y Z");
    pf::GameObject* m = Mover();
    if (!m) return CommandResult::Error("teleport: there is no player or camera in this scene");
    glm::vec3 to(v[0], v[1], v[2]);
    // The player's capsule must move too (and stop), or it would pull the player back.
    if (auto* controller = m->GetComponent<pf::FPController>()) controller->Teleport(to);
    else if (auto* body = m->GetComponent<pf::Rigidbody>()) body->Teleport(to, true);
    else m->transform().setPosition(to);
    return CommandResult::Ok();
}

CommandResult Look(const Args& a) {
    float v[2];
    if (!Floats(a, 2, v)) return CommandResult::Error("usage: look YAW PITCH");
    pf::GameObject* m = Mover();
    if (!m) return CommandResult::Error("look: there is no player or camera in this scene");
    // The player's view belongs to its camera: set its yaw and pitch there, or the
    // camera would turn the view back on the next frame.
    if (auto* camera = m->GetComponentInChildren<pf::FPCamera>()) {
        camera->SetYaw(v[0]);
        camera->Pitch = v[1];
        camera->ApplyRotation();
        return CommandResult::Ok();
    }
    m->transform().setEulerAngles({v[1], v[0], 0.0f});
    return CommandResult::Ok();
}

CommandResult ExpectBlock(const Args& a) {
    int c[4];
    if (a.size() != 4) return CommandResult::Error("usage: expect block X Y Z ID");
    for (int i = 0; i < 4; ++i) {
        if (!pf::ParseIntWord(a[size_t(i)], &c[i])) return CommandResult::Error("expect block: not a whole number: " + a[size_t(i)]);
    }
    G_World* w = pf::Engine::Get().FindObjectOfType<G_World>();
    if (!w) return CommandResult::Error("expect block: there is no world in this scene");
    int got = w->Block(c[0], c[1], c[2]);
    if (got == c[3]) return CommandResult::Ok();
    return CommandResult::Failed("expected block " + a[0] + " " + a[1] + " " + a[2] + " to be " + a[3] + ", got " +
                                 std::to_string(got));
}

CommandResult ExpectNear(const Args& a) {
    float v[4];
    if (!Floats(a, 4, v)) return CommandResult::Error("usage: expect near X Y Z R");
    pf::GameObject* m = Mover();
    if (!m) return CommandResult::Error("expect near: there is no player or camera in this scene");
    glm::vec3 p = m->transform().position();
    float d = glm::distance(p, glm::vec3(v[0], v[1], v[2]));
    if (d <= v[3]) return CommandResult::Ok();
    return CommandResult::Failed("expected to be within " + a[3] + " of " + a[0] + " " + a[1] + " " + a[2] + ", got " +
                                 Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + " (distance " + Num(d) + ")");
}

CommandResult ExpectState(const Args& a) {
    if (a.size() != 1) return CommandResult::Error("usage: expect state NAME");
    if (!GameStateFromName(a[0])) return CommandResult::Error("expect state: no game state named " + a[0]);
    GAME_STATE now = G_GameState::Instance()._GAME_STATE;
    if (GameStateName(now) == a[0]) return CommandResult::Ok();
    return CommandResult::Failed("expected state " + a[0] + ", got " + GameStateName(now));
}

// A key-value store entry, compared by its stored type: numbers within 0.001.
CommandResult ExpectSetting(const Args& a) {
    if (a.size() != 2) return CommandResult::Error("usage: expect setting KEY VALUE");
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    if (!store.HasKey(a[0])) return CommandResult::Failed("expected setting " + a[0] + " = " + a[1] + ", got no such key");
    std::string got;
    bool same = false;
    float want = 0;
    if (auto i = store.FindInt(a[0])) {
        got = std::to_string(*i);
        same = pf::ParseFloatWord(a[1], &want) && std::fabs(float(*i) - want) < 1e-3f;
    } else if (auto f = store.FindFloat(a[0])) {
        got = Num(*f);
        same = pf::ParseFloatWord(a[1], &want) && std::fabs(*f - want) < 1e-3f;
    } else if (auto str = store.FindString(a[0])) {
        got = *str;
        same = *str == a[1];
    }
    if (same) return CommandResult::Ok();
    return CommandResult::Failed("expected setting " + a[0] + " = " + a[1] + ", got " + got);
}

} // namespace

void RegisterGameAutomation(pf::ScriptRunner& runner, pf::RenderSystem& render) {
    runner.RegisterCommand("teleport", Teleport);
    runner.RegisterCommand("look", Look);
    runner.RegisterExpect("block", ExpectBlock);
    runner.RegisterExpect("near", ExpectNear);
    runner.RegisterExpect("state", ExpectState);
    runner.RegisterExpect("setting", ExpectSetting);
    runner.SetScreenshotHook([&render](const std::string& path, std::string* err) {
        return render.SaveScreenshot(path, err);
    });
}
