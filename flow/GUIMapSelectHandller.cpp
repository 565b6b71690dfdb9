/*
 * Turns a press on an area button into a marker move and an area number.
 */
#include "flow/GUIMapSelectHandller.h"

#include <array>
#include <string_view>

#include "flow/GameScenes.h"
#include "core/G_GameState.h"
#include "platform/engine/GameObject.h"

namespace {
// The index is the stored number: "eriaB" at index 1 sets _selectMap to 1, so the order matters.
constexpr std::array<std::string_view, 3> kAreaNames{"eriaA", "eriaB", "eriaC"};
}

void GUIMapSelectHandller::OnSelectMap(pf::GameObject* srcObj) {
    if (!srcObj) return;
    if (_selectIconObj) _selectIconObj->transform().setPosition(srcObj->transform().position());
    for (size_t area = 0; area < kAreaNames.size(); ++area) {
        if (srcObj->name == kAreaNames[area]) G_GameState::Instance()._selectMap = int(area);
    }
}

void GUIMapSelectHandller::OnStart() { GameScenes::Change(GameScenes::kGame); }
