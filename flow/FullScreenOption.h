#pragma once
// The full-screen keys (F5 unless the scene says otherwise, and F11, where players
// look for it; read from the keyboard, not the touch layer): in full screen they
// switch back to the window as it was (a window of defaultResolution when there was
// none), otherwise to full screen at the display's resolution.
#include <memory>

#include <glm/vec2.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/input/Key.h"
#include "platform/render/ScreenMode.h"

class FullScreenOption : public pf::ComponentT<FullScreenOption> {
public:
    glm::vec2 defaultResolution{1280.0f, 720.0f};  // each cut toward zero when used
    pf::Key key = pf::Key::F5;
    pf::Key secondKey = pf::Key::F11;
    std::shared_ptr<pf::ScreenMode> screen = std::make_shared<pf::SdlScreenMode>();

    void Update() override;
    // What the keys do, for the Display page's box too.
    void Switch();
};
