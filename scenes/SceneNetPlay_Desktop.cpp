/*
 * Hands a join from KeepJoinForPlay to AddNetPlay through a NetSession, and from there to a
 * NetPlay on the world object, so the two must run in that order.
 */
#include "scenes/SceneNetPlay.h"

#include "core/G_GameData.h"
#include "flow/SaveSlot.h"
#include "net/play/NetPlay.h"
#include "net/play/NetSession.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

bool KeepJoinForPlay(pf::Engine& e, const std::string& host, unsigned short port, const std::string& name,
                     const std::string& password) {
    net::NetSession::Make(e, net::JoinRequest{host, port, name, password});
    return true;
}

bool AddNetPlay(pf::Engine& e, pf::GameObject& world) {
    net::NetSession* session = e.FindObjectOfType<net::NetSession>();
    std::optional<net::JoinRequest> join = session ? session->TakeJoin() : std::nullopt;
    // A missing session and one with no join end alike, with the save slot unchanged.
    if (!join) return false;
    // The host keeps this world: nothing of it goes into, or comes from, a local slot.
    G_GameData::Instance()._NowSaveData = SaveSlot::kNoSlot;
    world.AddComponent<net::NetPlay>([&](net::NetPlay& p) { p.request = *join; });
    return true;
}
