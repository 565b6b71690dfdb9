#pragma once
// Draws the crosshair picture in the middle of the screen in the GUI pass, at the
// picture's own pixel size; nothing while the game is paused.
#include <memory>

#include "platform/engine/ComponentT.h"
#include "platform/fps/FPHud.h"

namespace pf {
class Texture;
}

class MouseCross : public pf::ComponentT<MouseCross> {
public:
    enum class MOUSE_CROSS_MODE { attack = 0, friend_ = 1, nomal = 2 };

    std::shared_ptr<pf::Texture> normalCrosshairTexture;
    std::shared_ptr<pf::Texture> attackCrosshairTexture;
    std::shared_ptr<pf::Texture> friendlyCrosshairTexture;

    void OnGUI() override;

    // Where a picture of this size goes on a screen of this size (GUI coordinates).
    static pf::FPRect CenteredRect(int screenWidth, int screenHeight, int width, int height);

private:
    std::shared_ptr<pf::Texture> _drawTex;
    MOUSE_CROSS_MODE _mouseCrossMode = MOUSE_CROSS_MODE::nomal;
};
