#include "items/GUIDebugCommand.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GuiSystem.h"

namespace {

constexpr const char* kSend = "Send";

// Lets scripts press the button by its label, like the pause menu's.
void NoteLastItem(const char* name) {
    pf::GuiSystem* gui = pf::GuiSystem::Current();
    if (!gui) return;
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    gui->NoteClickable(name, pf::UIRect{{a.x, a.y}, {b.x, b.y}});
}

} // namespace

bool GUIDebugCommand::Wanted(pf::KeyValueStore& store) { return store.GetInt(kStoreKey, 0) == 1; }

void GUIDebugCommand::OnGUI() {
    if (!pf::GuiSystem::FrameOpen()) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float y = screen.y - TEXT_H;
    // A bare strip along the bottom edge: the field and the button are placed on it
    // in screen pixels.
    ImGui::SetNextWindowPos(ImVec2(0.0f, y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(screen.x, TEXT_H), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f, (TEXT_H - ImGui::GetFontSize()) * 0.5f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    if (ImGui::Begin("##GUIDebugCommand", nullptr, flags)) {
        ImGui::SetCursorScreenPos(ImVec2(10.0f, y));
        ImGui::SetNextItemWidth(0.7f * screen.x);
        ImGui::InputText("##message", &_message);
        ImGui::SetCursorScreenPos(ImVec2(0.75f * screen.x, y));
        bool send = ImGui::Button(kSend, ImVec2(0.2f * screen.x, TEXT_H));
        NoteLastItem(kSend);
        if (send) {
            OnDebugCommand(_message);
            _message.clear();
        }
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
}

void GUIDebugCommand::OnDebugCommand(const std::string& msg) {
    // Only "give" is a command, and what it hands out is not decided: say so.
    std::string verb = msg.substr(0, msg.find(':'));
    pf::Log::Info(verb == "give" ? "debug command give: not available yet" : "debug command unknown: " + msg);
}
