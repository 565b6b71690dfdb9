/*
 * Carries a join request to the play scene in a NetSession, then turns it into a NetPlay on the
 * world object. KeepJoinForPlay has to run before AddNetPlay, which takes the request, and
 * AddNetPlay before BuildHostsEnemies, which looks for that NetPlay and builds nothing without it.
 * A refused request leaves its reason in the session instead.
 */
#include "scenes/SceneNetPlay.h"

#include "combat/ReSpon.h"
#include "core/G_GameData.h"
#include "flow/SaveSlot.h"
#include "net/play/NetCreature.h"
#include "net/play/NetPlay.h"
#include "net/play/NetSession.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "scenes/SceneEnemies.h"

bool KeepJoinForPlay(pf::Engine& e, const std::string& host, unsigned short port, const std::string& name,
                     const std::string& password) {
    net::JoinRequest request{host, port, name, password};
    // Checked before the move below, which leaves the request's strings unspecified.
    const std::string problem = net::JoinProblem(request);
    net::NetSession* session = net::NetSession::Make(e, std::move(request));
    if (problem.empty()) return true;
    // Nothing of it reaches the host: the title says why.
    pf::Log::Error("play together: " + problem);
    // Taken and dropped, so that AddNetPlay finds no refused join to act on.
    session->TakeJoin();
    session->Ended(problem);
    return false;
}

bool JoinFromTitle(pf::Engine& e, const JoinChoice& c, std::string*) {
    return KeepJoinForPlay(e, c.host, c.port, c.name, c.password);
}

bool AddNetPlay(pf::Engine& e, pf::GameObject& world) {
    net::NetSession* session = e.FindObjectOfType<net::NetSession>();
    std::optional<net::JoinRequest> join = session ? session->TakeJoin() : std::nullopt;
    if (!join) return false;
    // The host keeps this world: nothing of it goes into, or comes from, a local slot.
    G_GameData::Instance()._NowSaveData = SaveSlot::kNoSlot;
    world.AddComponent<net::NetPlay>([&](net::NetPlay& p) { p.request = *join; });
    return true;
}

bool BuildHostsEnemies(pf::Engine& e) {
    net::NetPlay* play = e.FindObjectOfType<net::NetPlay>();
    if (!play) return false;
    play->enemyShape = MakeShownEnemyTemplate(e);
    play->enemyShape->AddComponent<net::NetCreature>();
    pf::GameObject* guardian = BuildBoss(e, BossFloor(), true);
    play->bossShape = guardian->AddComponent<net::NetCreature>([&](net::NetCreature& n) {
        n.maxHealth = n.currentHealth = 50.0f;  // until the host says
        n.deathSpawnObjects = {MakeBossBurst(e)};
    });
    // The player has to exist by now: without an object tagged Player, ReSpon is skipped and the
    // result is still true.
    if (pf::GameObject* player = e.FindWithTag("Player")) player->AddComponent<ReSpon>();
    return true;
}
