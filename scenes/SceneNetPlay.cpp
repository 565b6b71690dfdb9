#include "scenes/SceneNetPlay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#ifndef __EMSCRIPTEN__
#include "core/G_GameData.h"
#include "flow/SaveSlot.h"
#include "net/play/HostBeside.h"
#include "net/play/NetPlay.h"
#include "net/play/NetSession.h"

bool KeepJoinForPlay(pf::Engine& e, const std::string& host, unsigned short port, const std::string& name,
                     const std::string& password) {
    net::NetSession::Make(e, net::JoinRequest{host, port, name, password});
    return true;
}

bool JoinFromTitle(pf::Engine& e, const JoinChoice& c, std::string*) {
    return KeepJoinForPlay(e, c.host, c.port, c.name, c.password);
}

bool HostFromTitle(pf::Engine& e, int slot, const JoinChoice& c, std::string* why) {
    if (!net::HostBeside::Start(e, slot, c.port, c.password, why)) return false;
    return KeepJoinForPlay(e, "127.0.0.1", c.port, c.name, c.password);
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
#else
bool KeepJoinForPlay(pf::Engine&, const std::string&, unsigned short, const std::string&, const std::string&) {
    return false;
}
bool JoinFromTitle(pf::Engine&, const JoinChoice&, std::string* why) {
    *why = "The game in the browser cannot join a host yet.";
    return false;
}
bool HostFromTitle(pf::Engine&, int, const JoinChoice&, std::string* why) {
    *why = "The game in the browser cannot host.";
    return false;
}
bool AddNetPlay(pf::Engine&, pf::GameObject&) { return false; }
#endif
