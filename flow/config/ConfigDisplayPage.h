#pragma once
// The configuration window's second page, "wndDisplay": the interface size, the
// touch play options (centre crosshair, the on-screen layout editor and its reset)
// and the controller sticks' dead zone ("sldDeadZone").
// The window itself has no room left under its sliders, so these sit one click
// away, behind "btnDisplay"; "btnDisplayBack" returns.
#include <glm/vec2.hpp>

#include "platform/engine/ComponentT.h"

namespace pf {
class Engine;
class GameObject;
} // namespace pf

class ConfigDisplayPage : public pf::ComponentT<ConfigDisplayPage> {
public:
    // Builds the page under `parent`, centred at `at` (canvas units), drawn at
    // `depth`; hidden until Open().
    static ConfigDisplayPage* Build(pf::Engine& e, pf::GameObject& parent, glm::vec2 at, int depth);

    void Open();
    void Close();
};
