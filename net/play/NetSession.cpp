#include "net/play/NetSession.h"

#include <imgui.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/GuiSystem.h"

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
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.2f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("##NetSessionMessage", nullptr, flags)) {
        // Wrapped within the screen: on a phone held upright a reason is wider than it.
        const float widest = std::min(screen.x * 0.9f, 900.0f) - 2.0f * ImGui::GetStyle().WindowPadding.x;
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(widest, 50.0f));
        ImGui::TextUnformatted(message_.c_str());
        ImGui::PopTextWrapPos();
        if (ImGui::Button("OK")) message_.clear();
    }
    ImGui::End();
}

} // namespace net
