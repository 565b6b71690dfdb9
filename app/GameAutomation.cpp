#include "app/GameAutomation.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Engine.h"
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
    if (auto* body = m->GetComponent<pf::Rigidbody>()) body->Teleport(to, true);
    else m->transform().setPosition(to);
    return CommandResult::Ok();
}

CommandResult Look(const Args& a) {
    float v[2];
    if (!Floats(a, 2, v)) return CommandResult::Error("usage: look YAW PITCH");
    pf::GameObject* m = Mover();
    if (!m) return CommandResult::Error("look: there is no player or camera in this scene");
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

} // namespace

void RegisterGameAutomation(pf::ScriptRunner& runner, pf::RenderSystem& render) {
    runner.RegisterCommand("teleport", Teleport);
    runner.RegisterCommand("look", Look);
    runner.RegisterExpect("block", ExpectBlock);
    runner.RegisterExpect("near", ExpectNear);
    runner.SetScreenshotHook([&render](const std::string& path, std::string* err) {
        return render.SaveScreenshot(path, err);
    });
}
