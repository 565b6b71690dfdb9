/*
 * Lays a borderless ImGui window along the bottom of the display and fills it with a text field
 * and a button. Position and size are worked out again on each call, so the strip follows a
 * resized display. The caller owns the string, which the field edits in place.
 */
#include "platform/ui/CommandStrip.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/ui/GuiSystem.h"

namespace pf {

bool CommandStrip(const char* id, std::string* text, float height, const char* buttonLabel) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float y = screen.y - height;
    ImGui::SetNextWindowPos(ImVec2(0.0f, y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(screen.x, height), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // A frame is the font size plus twice this padding, so the field becomes `height` tall: height
    // 40 with font size 20 gives 10 above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f, (height - ImGui::GetFontSize()) * 0.5f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    bool pressed = false;
    if (ImGui::Begin((std::string("##") + id).c_str(), nullptr, flags)) {
        ImGui::SetCursorScreenPos(ImVec2(10.0f, y));
        ImGui::SetNextItemWidth(0.7f * screen.x);
        ImGui::InputText("##text", text);
        ImGui::SetCursorScreenPos(ImVec2(0.75f * screen.x, y));
        pressed = ImGui::Button(buttonLabel, ImVec2(0.2f * screen.x, height));
        GuiSystem::NoteLastItemClickable(buttonLabel);  // scripts press it by its label
    }
    // ImGui needs End() even when Begin() returned false.
    ImGui::End();
    ImGui::PopStyleVar(3);
    return pressed;
}

} // namespace pf
