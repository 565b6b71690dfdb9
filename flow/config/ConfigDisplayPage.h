#pragma once
// The configuration window's second page, "wndDisplay", one row a line: the
// interface size, view distance, 3D resolution, full screen ("tglFullScreen", as
// F5 and F11 switch it), the frame rate ("btnFrameRate": vsync, 30, 60, 120 fps or
// unlimited), the touch play options (centre crosshair, the on-screen layout editor
// and its reset) and the controller sticks' dead zone ("sldDeadZone"). It sits one
// click away, behind "btnDisplay"; "btnDisplayBack" returns.
#include <memory>

#include <glm/vec2.hpp>

#include "platform/render/ScreenMode.h"
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class Engine;
class GameObject;
class Toggle;
} // namespace pf

class ConfigDisplayPage : public pf::ComponentT<ConfigDisplayPage> {
public:
    // Builds the page under `parent`, centred at `at` (canvas units), drawn at
    // `depth`; hidden until Open().
    static ConfigDisplayPage* Build(pf::Engine& e, pf::GameObject& parent, glm::vec2 at, int depth);

    std::shared_ptr<pf::ScreenMode> screen = std::make_shared<pf::SdlScreenMode>();
    glm::ivec2 windowSize{1280, 720};  // leaving full screen with no earlier window
    pf::Ref<pf::Toggle> fullScreenBox;

    void Open();
    void Close();
    void Update() override;
};
