#pragma once
// A key (Escape by default) that backs out of a menu the way a pad's B does: it
// presses the front layer's widget marked `cancels` (a menu's Cancel, a message
// box's Keep, an advert's close), and does nothing when the layer has none.
#include "platform/engine/ComponentT.h"
#include "platform/input/Key.h"

namespace pf {

class KeyGoesBack : public ComponentT<KeyGoesBack> {
public:
    Key key = Key::Escape;

    void Update() override;
};

} // namespace pf
