/*
 * Advances a page index once per click and hands that page's texture to the widget; when the index
 * passes the last page, the scene changes instead.
 */
#include "flow/SinarioController.h"

#include "flow/GameScenes.h"
#include "flow/Interstitial.h"
#include "platform/input/Input.h"
#include "platform/ui/TextureWidget.h"

void SinarioController::Start() {
    // Without pages nothing is shown, and the first click already leaves the scene (1 < 0 fails).
    if (!_SinarioTexture.empty()) Show(0);
    pf::Input::setCursorLocked(false);
    pf::Input::setCursorVisible(true);
}

void SinarioController::OnClick() {
    if (_lastClicked) return;
    _iSinarioCount += 1;
    if (_iSinarioCount < int(_SinarioTexture.size())) {
        Show(_iSinarioCount);
        return;
    }
    GameScenes::Change(_nextSceneName);
    _lastClicked = true;
    Interstitial::Show();
}

void SinarioController::Show(int page) {
    if (_tgtUITexture) _tgtUITexture->texture = _SinarioTexture[size_t(page)];
}
