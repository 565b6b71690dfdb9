/*
 * Each unpaused GUI pass picks the texture for the current mode, then centres it on the screen
 * size read at that moment.
 */
#include "control/MouseCross.h"

#include "platform/fps/FPPause.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"

// A 32 wide picture on an 801 wide screen starts at 769 / 2 = 384; one larger than the screen gets
// a negative corner.
pf::FPRect MouseCross::CenteredRect(int screenWidth, int screenHeight, int width, int height) {
    // Integer halves, rounding toward zero, as the picture sits on whole pixels.
    return {float((screenWidth - width) / 2), float((screenHeight - height) / 2), float(width), float(height)};
}

void MouseCross::OnGUI() {
    if (pf::FPPause::Get()) return;
    pf::FPHud::SetDepth(0);
    switch (_mouseCrossMode) {
    case MOUSE_CROSS_MODE::attack: _drawTex = attackCrosshairTexture; break;
    case MOUSE_CROSS_MODE::friend_: _drawTex = friendlyCrosshairTexture; break;
    case MOUSE_CROSS_MODE::nomal: _drawTex = normalCrosshairTexture; break;
    }
    // The mode's texture may be unset, and its size is read below.
    if (!_drawTex) return;
    pf::FPHud::DrawTexture(
        CenteredRect(pf::Input::screenWidth(), pf::Input::screenHeight(), _drawTex->width(), _drawTex->height()),
        *_drawTex);
}
