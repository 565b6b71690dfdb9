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

} // namespace pf
