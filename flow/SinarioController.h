#pragma once
// The picture story: one picture after another in a picture widget, a click for
// each; the click after the last picture changes to the next scene and shows the
// interstitial. Later clicks do nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class Texture;
class TextureWidget;
} // namespace pf

class SinarioController : public pf::ComponentT<SinarioController> {
public:
    std::string _nextSceneName;
    std::vector<std::shared_ptr<pf::Texture>> _SinarioTexture;  // the pages, in order
    int _iSinarioCount = 0;                                     // the page shown
    pf::Ref<pf::TextureWidget> _tgtUITexture;
    bool _lastClicked = false;

    // Shows page 0 and frees the cursor for clicking.
    void Start() override;
    // Bound to a click anywhere on the story screen.
    void OnClick();

private:
    void Show(int page);
};
