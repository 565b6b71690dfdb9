/*
 * Builds an undecorated, self-sizing ImGui window afresh on each call and returns whether its
 * button was pressed.
 */
#include "platform/ui/NoticeBox.h"

#include <imgui.h>

#include <algorithm>

#include "platform/ui/GuiSystem.h"

namespace pf {

bool NoticeBox(const char* id, const std::string& text, const char* buttonLabel, const char* buttonName) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.2f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
    bool pressed = false;
    if (ImGui::Begin((std::string("##") + id).c_str(), nullptr, flags)) {
        // Wrapped within the screen: on a phone held upright a reason is wider than it.
        const float widest = std::min(screen.x * 0.9f, 900.0f) - 2.0f * ImGui::GetStyle().WindowPadding.x;
        // With a screen 400 wide and a padding of 8 the text wraps at 360 - 16 = 344 pixels; the
        // floor of 50 keeps the width positive on a tiny screen.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(widest, 50.0f));
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopTextWrapPos();
        pressed = ImGui::Button(buttonLabel);
        if (buttonName) GuiSystem::NoteLastItemClickable(buttonName);
    }
    // ImGui needs End for every Begin, even one that returned false.
    ImGui::End();
    return pressed;
}

} // namespace pf
