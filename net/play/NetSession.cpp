/*
 * Carries one join request to the play scene and one closing message back. Make sets the first and
 * clears the second, TakeJoin empties the request, and OnGUI draws the message outside scene_game
 * until OK.
 */
#include "net/play/NetSession.h"

#include "platform/engine/Engine.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/NoticeBox.h"

namespace net {

NetSession* NetSession::Make(pf::Engine& engine, JoinRequest request) {
    // One for the game's life: a join from the title after another reuses it.
    NetSession* s = engine.FindObjectOfType<NetSession>();
    if (!s) {
        pf::GameObject* o = engine.CreateObject("NetSession");
        engine.DontDestroyOnLoad(o);
        s = o->AddComponent<NetSession>();
    }
    s->request_ = std::move(request);
    s->message_.clear();
    return s;
}

std::optional<JoinRequest> NetSession::TakeJoin() {
    std::optional<JoinRequest> r = std::move(request_);
    // A moved-from optional still holds a value, so the reset is what makes the next call return
    // nullopt.
    request_.reset();
    return r;
}

void NetSession::Ended(const std::string& words) { message_ = words; }

void NetSession::OnGUI() {
    if (message_.empty() || pf::Engine::Get().sceneName() == "scene_game" || !pf::GuiSystem::FrameOpen()) return;
    if (pf::NoticeBox("NetSessionMessage", message_, "OK", "btnNetMessageOk")) message_.clear();
}

} // namespace net
