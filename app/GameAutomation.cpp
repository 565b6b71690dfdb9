#include "app/GameAutomation.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "combat/Boss000AI.h"
#include "combat/SpawnEnemy.h"
#include "platform/fps/FPDamageHandler.h"
#include "core/GAME_STATE.h"
#include "core/G_GameState.h"
#include "items/G_PlyaerData.h"
#include "net/play/NetPlay.h"
#include "platform/automation/FingerCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/store/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPController.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/GuiSystem.h"
#include "world/BlockKinds.h"
#include "world/ChunkCulling.h"
#include "world/G_ModifyTerrain.h"
#include "world/G_World.h"
#include "world/ItemEmpty.h"

namespace {

using pf::CommandResult;
using Args = pf::ScriptRunner::Args;

// %g keeps six significant digits and drops trailing zeros, so 20.0 prints as 20 and 0.1f as 0.1,
// not its longer binary value. The result always fits the buffer.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// Needs exactly `count` words, and room for that many floats in `out`. A bad word stops the loop
// with the earlier values already written, so callers use `out` only after true.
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
    // Null when neither tag is found, which each caller has to test.
    return e.FindWithTag("MainCamera");
}

CommandResult Teleport(const Args& a) {
    float v[3];
    if (!Floats(a, 3, v)) return CommandResult::Error("usage: teleport X Y Z");
    pf::GameObject* m = Mover();
    if (!m) return CommandResult::Error("teleport: there is no player or camera in this scene");
    // The first match decides: a mover with both a controller and a body is moved through its
    // controller alone, and the bare transform is set only when it has neither.
    glm::vec3 to(v[0], v[1], v[2]);
    // The player's capsule must move too (and stop), or it would pull the player back.
    if (auto* controller = m->GetComponent<pf::FPController>()) controller->Teleport(to);
    else if (auto* body = m->GetComponent<pf::Rigidbody>()) body->Teleport(to, true);
    else m->transform().setPosition(to);
    return CommandResult::Ok();
}

// The named message "Damage" to the player, as a boss's shot sends it: enough of it
// and the player comes back at the start.
CommandResult Hurt(const Args& a) {
    float v[1];
    if (!Floats(a, 1, v) || v[0] <= 0) return CommandResult::Error("usage: hurt POINTS");
    pf::GameObject* player = pf::Engine::Get().FindWithTag("Player");
    if (!player) return CommandResult::Error("hurt: there is no player in this scene");
    player->SendMessage("Damage", v[0]);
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
        // Comes after both angles are set, so the view turns to the new yaw and pitch together.
        camera->ApplyRotation();
        return CommandResult::Ok();
    }
    // The script gives yaw first, but the angles go in as x, y, z, with pitch about x and yaw
    // about y: `look 90 10` becomes {10, 90, 0}, without roll.
    m->transform().setEulerAngles({v[1], v[0], 0.0f});
    return CommandResult::Ok();
}

CommandResult ExpectBlock(const Args& a) {
    int c[4];
    // Checked before the loop, which indexes all four words.
    if (a.size() != 4) return CommandResult::Error("usage: expect block X Y Z ID");
    for (int i = 0; i < 4; ++i) {
        if (!pf::ParseIntWord(a[size_t(i)], &c[i])) return CommandResult::Error("expect block: not a whole number: " + a[size_t(i)]);
    }
    G_World* w = pf::Engine::Get().FindObjectOfType<G_World>();
    if (!w) return CommandResult::Error("expect block: there is no world in this scene");
    int got = w->Block(c[0], c[1], c[2]);
    if (got == c[3]) return CommandResult::Ok();
    // Quotes the script's own words and adds only the block id that was read.
    return CommandResult::Failed("expected block " + a[0] + " " + a[1] + " " + a[2] + " to be " + a[3] + ", got " +
                                 std::to_string(got));
}

// A free slot reads as id 0, count 0.
CommandResult ExpectInventory(const Args& a) {
    int v[3];
    if (a.size() != 3) return CommandResult::Error("usage: expect inventory SLOT ID COUNT");
    for (int i = 0; i < 3; ++i) {
        if (!pf::ParseIntWord(a[size_t(i)], &v[i]))
            return CommandResult::Error("expect inventory: not a whole number: " + a[size_t(i)]);
    }
    G_PlyaerData* player = pf::Engine::Get().FindObjectOfType<G_PlyaerData>();
    if (!player) return CommandResult::Error("expect inventory: there is no player inventory in this scene");
    // Guards the indexing below: with 10 slots, 9 is the last one accepted. The message casts the
    // size to int before subtracting, so an inventory without slots reads "0 to -1" instead of a
    // huge wrapped number.
    if (v[0] < 0 || size_t(v[0]) >= player->_inventry.size())
        return CommandResult::Error("expect inventory: no slot " + a[0] + " (slots 0 to " +
                                    std::to_string(int(player->_inventry.size()) - 1) + ")");
    const ItemBase& item = *player->_inventry[size_t(v[0])];
    bool free = ItemEmpty::IsEmpty(&item);
    // The item's own fields are ignored for a free slot, so `expect inventory 3 0 0` is how a
    // script asks for slot 3 to be free.
    int id = free ? 0 : item._id;
    int count = free ? 0 : item._Count;
    if (id == v[1] && count == v[2]) return CommandResult::Ok();
    std::string got = free ? std::string("a free slot") : "id " + std::to_string(id) + " x " + std::to_string(count);
    return CommandResult::Failed("expected inventory slot " + a[0] + " to hold id " + a[1] + " x " + a[2] +
                                 ", got " + got);
}

CommandResult ExpectNear(const Args& a) {
    float v[4];
    if (!Floats(a, 4, v)) return CommandResult::Error("usage: expect near X Y Z R");
    pf::GameObject* m = Mover();
    if (!m) return CommandResult::Error("expect near: there is no player or camera in this scene");
    glm::vec3 p = m->transform().position();
    // Straight-line distance in all three axes, with the limit included: from 3 0 4 to 0 0 0 it is
    // 5, so R = 5 passes and R = 4.9 fails. Height counts as much as the ground distance.
    float d = glm::distance(p, glm::vec3(v[0], v[1], v[2]));
    if (d <= v[3]) return CommandResult::Ok();
    return CommandResult::Failed("expected to be within " + a[3] + " of " + a[0] + " " + a[1] + " " + a[2] + ", got " +
                                 Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + " (distance " + Num(d) + ")");
}

// Another player in a host's world, as this player's camera shows them: "seen" is the
// body in the picture, unhidden by any cell, with its name on the screen.
CommandResult ExpectPlayer(const Args& a) {
    if (a.size() != 2 || (a[1] != "seen" && a[1] != "unseen"))
        return CommandResult::Error("usage: expect player NAME seen|unseen");
    const net::NetPlay* play = pf::Engine::Get().FindObjectOfType<net::NetPlay>();
    if (!play) return CommandResult::Error("expect player: not playing in a host's world");
    const bool wanted = a[1] == "seen";
    for (const net::PlayerSighting& s : play->Sightings()) {
        if (s.name != a[0]) continue;
        if (s.seen == wanted) return CommandResult::Ok();
        return CommandResult::Failed("expected player " + a[0] + " " + a[1] + ", got " + (s.seen ? "seen" : "unseen") +
                                     " at " + Num(s.distance) + " units, name at " + Num(s.label.x) + " " +
                                     Num(s.label.y));
    }
    if (!wanted) return CommandResult::Ok();
    return CommandResult::Failed("expected player " + a[0] + " seen, got no such player shown");
}

// The player is on or above the ground, not fallen into or under it: the cell
// halfway up the body is no ground (dirt, stone, iron; a tree's cells let a body
// through) and the body is above the world's floor.
CommandResult ExpectStanding(const Args& a) {
    if (!a.empty()) return CommandResult::Error("usage: expect standing");
    pf::GameObject* m = Mover();
    G_World* w = pf::Engine::Get().FindObjectOfType<G_World>();
    if (!m || !w) return CommandResult::Error("expect standing: there is no player or world in this scene");
    const glm::vec3 p = m->transform().position();
    // The player's position is at the feet.
    const glm::vec3 body = G_ModifyTerrain::RoundVector3(p + glm::vec3(0.0f, 0.8f, 0.0f));
    const int cell = w->Block(int(body.x), int(body.y), int(body.z));
    const bool ground = cell == BlockDirt::kId || cell == BlockStone::kId || cell == BlockIron::kId;
    if (p.y > 0.5f && !ground) return CommandResult::Ok();
    return CommandResult::Failed("expected the player standing in the open, got " + Num(p.x) + " " + Num(p.y) + " " +
                                 Num(p.z) + " with block " + std::to_string(cell) + " at the body");
}

// Where the player's camera looks, within half a degree.
CommandResult ExpectView(const Args& a) {
    float v[2];
    if (!Floats(a, 2, v)) return CommandResult::Error("usage: expect view YAW PITCH");
    pf::GameObject* m = Mover();
    pf::FPCamera* camera = m ? m->GetComponentInChildren<pf::FPCamera>() : nullptr;
    if (!camera) return CommandResult::Error("expect view: there is no player camera in this scene");
    const float yaw = std::remainder(camera->Yaw() - v[0], 360.0f);
    if (std::abs(yaw) <= 0.5f && std::abs(camera->Pitch - v[1]) <= 0.5f) return CommandResult::Ok();
    return CommandResult::Failed("expected the view " + a[0] + " " + a[1] + ", got " + Num(camera->Yaw()) + " " +
                                 Num(camera->Pitch));
}

CommandResult ExpectState(const Args& a) {
    if (a.size() != 1) return CommandResult::Error("usage: expect state NAME");
    // A misspelt name is an Error here; without this test it would look like the game being in the
    // wrong state.
    if (!GameStateFromName(a[0])) return CommandResult::Error("expect state: no game state named " + a[0]);
    GAME_STATE now = G_GameState::Instance()._GAME_STATE;
    if (GameStateName(now) == a[0]) return CommandResult::Ok();
    return CommandResult::Failed("expected state " + a[0] + ", got " + GameStateName(now));
}

// A key-value store entry, compared by its stored type: numbers within 0.001.
CommandResult ExpectSetting(const Args& a) {
    if (a.size() != 2) return CommandResult::Error("usage: expect setting KEY VALUE");
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    // A missing key is a finding about the game, so it is Failed and not Error.
    if (!store.HasKey(a[0])) return CommandResult::Failed("expected setting " + a[0] + " = " + a[1] + ", got no such key");
    // Both keep these values if no typed lookup below yields one, and the check then fails.
    std::string got;
    bool same = false;
    float want = 0;
    if (auto i = store.FindInt(a[0])) {
        got = std::to_string(*i);
        // The script's word is read as a float even for a stored integer: a stored 3 matches
        // 3.0005 but not 3.5. A word that is no number leaves `same` false.
        same = pf::ParseFloatWord(a[1], &want) && std::fabs(float(*i) - want) < 1e-3f;
    } else if (auto f = store.FindFloat(a[0])) {
        got = Num(*f);
        same = pf::ParseFloatWord(a[1], &want) && std::fabs(*f - want) < 1e-3f;
    } else if (auto str = store.FindString(a[0])) {
        got = *str;
        // Text must match exactly, case included.
        same = *str == a[1];
    }
    if (same) return CommandResult::Ok();
    return CommandResult::Failed("expected setting " + a[0] + " = " + a[1] + ", got " + got);
}

// Writes a key-value store entry, typed by its word: a whole number, another
// number, else a string. What the game reads when a scene starts (the player's
// input settings, say) takes it from the next scene on.
CommandResult SetSetting(const Args& a) {
    if (a.size() != 2) return CommandResult::Error("usage: setting KEY VALUE");
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    int i = 0;
    float f = 0;
    // The whole-number test has to come first, since a word like 5 is also a valid float: 5 is
    // stored as an int, 0.5 as a float and `on` as a string. Only the chosen setter runs.
    bool ok = pf::ParseIntWord(a[1], &i)     ? store.SetInt(a[0], i)
              : pf::ParseFloatWord(a[1], &f) ? store.SetFloat(a[0], f)
                                             : store.SetString(a[0], a[1]);
    if (!ok) return CommandResult::Error("setting: could not write " + a[0]);
    return CommandResult::Ok();
}

// The live enemies: the spawner's children.
CommandResult ExpectEnemies(const Args& a) {
    int want = 0;
    if (a.size() != 1 || !pf::ParseIntWord(a[0], &want)) return CommandResult::Error("usage: expect enemies N");
    SpawnEnemy* spawner = pf::Engine::Get().FindObjectOfType<SpawnEnemy>();
    // Without a spawner there is nothing to count, so even `expect enemies 0` is an Error in such
    // a scene.
    if (!spawner) return CommandResult::Error("expect enemies: there is no enemy spawner in this scene");
    int got = spawner->transform().childCount();
    if (got == want) return CommandResult::Ok();
    return CommandResult::Failed("expected " + a[0] + " enemies, got " + std::to_string(got));
}

// The boss's current health, within 0.001; a beaten boss is inactive but still asked.
CommandResult ExpectBossHp(const Args& a) {
    float want = 0;
    if (a.size() != 1 || !pf::ParseFloatWord(a[0], &want)) return CommandResult::Error("usage: expect bosshp V");
    // The boss's own health, or in a host's world the host's as the scene shows it.
    pf::FPDamageHandler* boss = nullptr;
    if (pf::GameObject* o = pf::Engine::Get().FindIncludingInactive("Boss000")) boss = o->GetComponent<pf::FPDamageHandler>();
    if (!boss) return CommandResult::Error("expect bosshp: there is no boss in this scene");
    if (std::fabs(boss->currentHealth - want) <= 1e-3f) return CommandResult::Ok();
    return CommandResult::Failed("expected boss health " + a[0] + ", got " + Num(boss->currentHealth));
}

// Taps the widget on the object of that name, where it shows on screen now (the
// front-most one when several share the name). The widget reacts in the frame
// after the tap: scripts wait a frame or two before expecting its effect.
CommandResult Click(pf::ScriptRunner& runner, const Args& a) {
    if (a.empty()) return CommandResult::Error("usage: click NAME");
    std::string name;
    // Widget names may contain spaces, which split them into several words; they are joined again
    // with single spaces.
    for (const std::string& word : a) name += (name.empty() ? "" : " ") + word;
    pf::GuiSystem* gui = pf::GuiSystem::Current();
    if (!gui) return CommandResult::Error("click: this game runs without a GUI");
    std::optional<glm::vec2> at = gui->FindClickable(name);
    if (!at) return CommandResult::Failed("click: nothing named " + name + " is on screen in " + pf::Engine::Get().sceneName());
    // The tap goes through the runner at the position just found, so the widget gets it as input
    // and is not called directly.
    runner.ClickAt(at->x, at->y);
    return CommandResult::Ok();
}

// Gives ExpectShown the same joining as Click, so both find a widget by the same words: "New" and
// "Game" become "New Game". The separator is empty while `name` is, which avoids a leading space.
std::string JoinWords(const Args& a) {
    std::string name;
    for (const std::string& word : a) name += (name.empty() ? "" : " ") + word;
    return name;
}

// Whether a widget of that name is on screen now, where a tap would reach it (the
// test `click` makes before it taps).
CommandResult ExpectShown(const Args& a, bool wanted) {
    const char* usage = wanted ? "usage: expect shown NAME" : "usage: expect hidden NAME";
    if (a.empty()) return CommandResult::Error(usage);
    const std::string name = JoinWords(a);
    pf::GuiSystem* gui = pf::GuiSystem::Current();
    if (!gui) return CommandResult::Error("expect: this game runs without a GUI");
    // Only the presence of a position matters here. A name that no object bears also counts as not
    // shown, so `expect hidden` passes for it.
    const bool shown = gui->FindClickable(name).has_value();
    if (shown == wanted) return CommandResult::Ok();
    return CommandResult::Failed("expected " + name + (wanted ? " on screen" : " not on screen") + " in " +
                                 pf::Engine::Get().sceneName() + ", got " + (shown ? "shown" : "none"));
}

// The cursor as the frame left it: "locked" (held and hidden, for mouse look) or
// "free" (visible, for clicking).
CommandResult ExpectCursor(const Args& a) {
    if (a.size() != 1 || (a[0] != "locked" && a[0] != "free")) return CommandResult::Error("usage: expect cursor locked|free");
    const bool locked = pf::Input::cursorLocked();
    const bool visible = pf::Input::cursorVisible();
    // Two flags make four cases, and only the two consistent ones get a single word. A mixed state
    // such as "locked and hidden" being false for visibility reads "locked and visible", which
    // equals neither accepted word and so fails both expectations.
    const std::string got = locked && !visible ? "locked" : !locked && visible ? "free"
                                                 : std::string(locked ? "locked" : "unlocked") + (visible ? " and visible" : " and hidden");
    if (got == a[0]) return CommandResult::Ok();
    return CommandResult::Failed("expected the cursor " + a[0] + ", got " + got);
}

// "fill X0 Y0 Z0 X1 Y1 Z1 ID": every cell of the box (corners included, inside the
// world) becomes ID through the terrain's own edit, as a strike or a place would;
// at most 65536 cells, so a script cannot stall the game.
CommandResult Fill(const Args& a) {
    int v[7];
    if (a.size() != 7) return CommandResult::Error("usage: fill X0 Y0 Z0 X1 Y1 Z1 ID");
    for (int i = 0; i < 7; ++i) {
        if (!pf::ParseIntWord(a[size_t(i)], &v[i])) return CommandResult::Error("fill: not a whole number: " + a[size_t(i)]);
    }
    if (v[6] < 0 || v[6] > 255) return CommandResult::Error("fill: no block id " + a[6]);
    const glm::ivec3 lo = glm::min(glm::ivec3(v[0], v[1], v[2]), glm::ivec3(v[3], v[4], v[5]));
    const glm::ivec3 hi = glm::max(glm::ivec3(v[0], v[1], v[2]), glm::ivec3(v[3], v[4], v[5]));
    const glm::i64vec3 span = glm::i64vec3(hi) - glm::i64vec3(lo) + int64_t(1);
    if (span.x * span.y * span.z > 65536) return CommandResult::Error("fill: more than 65536 cells");
    G_ModifyTerrain* terrain = pf::Engine::Get().FindObjectOfType<G_ModifyTerrain>();
    if (!terrain) return CommandResult::Error("fill: there is no world in this scene");
    for (int x = lo.x; x <= hi.x; ++x)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int z = lo.z; z <= hi.z; ++z) terrain->SetBlockAt(x, y, z, uint8_t(v[6]));
    return CommandResult::Ok();
}

ChunkCulling* LiveCulling() { return pf::Engine::Get().FindObjectOfType<ChunkCulling>(); }

// "chunks all": every chunk in view is drawn, the hidden ones too, so a script can
// take the same picture both ways; "chunks seen" goes back to leaving them out.
CommandResult Chunks(const Args& a) {
    if (a.size() != 1 || (a[0] != "all" && a[0] != "seen")) return CommandResult::Error("usage: chunks all|seen");
    ChunkCulling* culling = LiveCulling();
    if (!culling) return CommandResult::Error("chunks: there is no world in this scene");
    culling->SetEnabled(a[0] == "seen");
    return CommandResult::Ok();
}

// "faces all": every run of a chunk's faces is drawn, those that face away from the
// eye too (culling then throws them away), so a script can take the same picture
// both ways; "faces seen" goes back to drawing only the runs the eye sees the front of.
CommandResult Faces(pf::RenderSystem& render, const Args& a) {
    if (a.size() != 1 || (a[0] != "all" && a[0] != "seen")) return CommandResult::Error("usage: faces all|seen");
    render.renderer().SetSkipUnseenRuns(a[0] == "seen");
    return CommandResult::Ok();
}

// "expect chunks hidden N": at least N chunks were left out of the last frame as unseen.
CommandResult ExpectChunks(const Args& a) {
    int n = 0;
    if (a.size() != 2 || a[0] != "hidden" || !pf::ParseIntWord(a[1], &n)) return CommandResult::Error("usage: expect chunks hidden N");
    ChunkCulling* culling = LiveCulling();
    if (!culling) return CommandResult::Error("expect chunks: there is no world in this scene");
    const int hidden = culling->counts().hidden;
    if (hidden >= n) return CommandResult::Ok();
    return CommandResult::Failed("expected at least " + a[1] + " chunks hidden, got " + std::to_string(hidden) + " of " +
                                 std::to_string(culling->counts().loaded));
}

} // namespace

void RegisterGameAutomation(pf::ScriptRunner& runner, pf::RenderSystem& render) {
    runner.RegisterCommand("teleport", Teleport);
    runner.RegisterCommand("look", Look);
    runner.RegisterCommand("hurt", Hurt);
    runner.RegisterCommand("click", [&runner](const Args& a) { return Click(runner, a); });
    runner.RegisterCommand("setting", SetSetting);
    runner.RegisterCommand("chunks", Chunks);
    runner.RegisterCommand("faces", [&render](const Args& a) { return Faces(render, a); });
    runner.RegisterCommand("fill", Fill);
    pf::RegisterFingerCommands(runner, [&render] { return render.window().size(); });
    runner.RegisterExpect("block", ExpectBlock);
    runner.RegisterExpect("inventory", ExpectInventory);
    runner.RegisterExpect("near", ExpectNear);
    runner.RegisterExpect("player", ExpectPlayer);
    runner.RegisterExpect("state", ExpectState);
    runner.RegisterExpect("standing", ExpectStanding);
    runner.RegisterExpect("view", ExpectView);
    runner.RegisterExpect("setting", ExpectSetting);
    runner.RegisterExpect("enemies", ExpectEnemies);
    runner.RegisterExpect("bosshp", ExpectBossHp);
    runner.RegisterExpect("shown", [](const Args& a) { return ExpectShown(a, true); });
    runner.RegisterExpect("hidden", [](const Args& a) { return ExpectShown(a, false); });
    runner.RegisterExpect("cursor", ExpectCursor);
    runner.RegisterExpect("chunks", ExpectChunks);
    runner.SetScreenshotHook([&render](const std::string& path, std::string* err) {
        return render.SaveScreenshot(path, err);
    });
}
