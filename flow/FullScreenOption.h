#pragma once
// The full-screen keys (F5 unless the scene says otherwise, and F11, where players
// look for it; read from the keyboard, not the touch layer): in full screen they
// switch back to the window as it was (a window of defaultResolution when there was
// none), otherwise to full screen at the display's resolution.
#include <memory>

#include <SDL_scancode.h>
#include <glm/vec2.hpp>

#include "flow/ScreenMode.h"
#include "platform/engine/ComponentT.h"

class FullScreenOption : public pf::ComponentT<FullScreenOption> {
public:
    glm::vec2 defaultResolution{1280.0f, 720.0f};  // each cut toward zero when used
    SDL_Scancode key = SDL_SCANCODE_F5;
    SDL_Scancode secondKey = SDL_SCANCODE_F11;
    std::shared_ptr<ScreenMode> screen = std::make_shared<SdlScreenMode>();

    void Update() override;
    // What the keys do, for the Display page's box too.
    void Switch();
};
