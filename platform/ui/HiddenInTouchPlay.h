#pragma once
// Hides the widget on its own object while the on-screen controls of touch play
// are shown, and shows it again in pointer play: for a pointer player's shortcut
// whose place the touch controls take (an on-screen pause button where the touch
// layer has its own), so one tap never lands on both.
#include "platform/engine/ComponentT.h"

namespace pf {

class HiddenInTouchPlay : public ComponentT<HiddenInTouchPlay> {
public:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

} // namespace pf
