#pragma once
// Put on an object of a scene that has no use for the on-screen controls of touch
// play (a menu, a story page): while it is enabled they are neither drawn nor given
// the fingers, which belong to the scene's own buttons. Touch play itself stays on,
// so the controls are back as soon as a scene without one starts.
#include "platform/engine/ComponentT.h"

namespace pf {

class NoTouchControlsHere : public ComponentT<NoTouchControlsHere> {
public:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    static void Apply(bool hidden);
};

} // namespace pf
