/*
 * Paints captions on ImGui's foreground list. Both functions measure the text, place it from that
 * size, and add the plate before the text, since what is added later lands on top.
 */
#include "platform/ui/ScreenLabel.h"

#include <imgui.h>

namespace pf {

void ScreenLabel(glm::vec2 bottomCentre, const std::string& text) {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    const ImVec2 pos(bottomCentre.x - size.x * 0.5f, bottomCentre.y - size.y);
    list->AddRectFilled(ImVec2(pos.x - 3, pos.y - 1), ImVec2(pos.x + size.x + 3, pos.y + size.y + 1),
                        IM_COL32(0, 0, 0, 120));
    list->AddText(pos, IM_COL32(255, 255, 255, 255), text.c_str());
}

void CornerNote(const std::string& text) {
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    // Keeps the text 16 pixels clear of the right edge: 100 pixels of text in a window 800 wide
    // start at 684.
    const ImVec2 at(ImGui::GetIO().DisplaySize.x - size.x - 16.0f, 12.0f);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->AddRectFilled(ImVec2(at.x - 6, at.y - 3), ImVec2(at.x + size.x + 6, at.y + size.y + 3), IM_COL32(0, 0, 0, 150),
                        4.0f);
    list->AddText(at, IM_COL32(255, 220, 120, 255), text.c_str());
}

} // namespace pf
