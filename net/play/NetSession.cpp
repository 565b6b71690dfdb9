#include "net/play/NetSession.h"

#include "platform/engine/Engine.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/NoticeBox.h"

namespace net {

NetSession* NetSession::Make(pf::Engine& engine, JoinRequest request) {
    pf::GameObject* o = engine.CreateObject("NetSession");
    engine.DontDestroyOnLoad(o);
    NetSession* s = o->AddComponent<NetSession>();
    s->request_ = std::move(request);
    return s;
}

std::optional<JoinRequest> NetSession::TakeJoin() {
    std::optional<JoinRequest> r = std::move(request_);
    request_.reset();
    return r;
}

void NetSession::Ended(const std::string& words) { message_ = words; }

void NetSession::OnGUI() {
    if (message_.empty() || pf::Engine::Get().sceneName() == "scene_game" || !pf::GuiSystem::FrameOpen()) return;
    if (pf::NoticeBox("NetSessionMessage", message_, "OK")) message_.clear();
}

} // namespace net
