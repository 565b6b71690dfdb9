#include "net/play/NetSession.h"

#include <imgui.h>

#include "platform/engine/Engine.h"
#include "platform/ui/GuiSystem.h"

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
    request_.reset();
    return r;
}

void NetSession::Ended(const std::string& words) { message_ = words; }

void NetSession::OnGUI() {
    if (message_.empty() || pf::Engine::Get().sceneName() == "scene_game" || !pf::GuiSystem::FrameOpen()) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.2f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("##NetSessionMessage", nullptr, flags)) {
        ImGui::TextUnformatted(message_.c_str());
        if (ImGui::Button("OK")) message_.clear();
        pf::GuiSystem::NoteLastItemClickable("btnNetMessageOk");  // scripts see and press it by this name
    }
    ImGui::End();
}

} // namespace net
