#pragma once
// The keyboard's way through menus, as a pad's B and A go: a key (Escape by default)
// backs out, pressing the front layer's widget marked `cancels` (a menu's Cancel, a
// message box's Keep, a window's Back or Resume, an advert's close); Return and the
// keypad's Enter confirm (see FocusNavigator: the layer's `confirms` widget, or the
// focused one). Nothing happens when the layer has no such widget.
//
// It acts in the late pass, after every component has read this frame's keys: a
// key that closes a window must not also reach what lies behind it (the pause
// menu's own key, say) in the same frame. `when`, if set, says whether the keys
// are the menus' now (in play only while a window is open).
#include <functional>

#include "platform/input/Key.h"

#include "platform/engine/ComponentT.h"

namespace pf {

class KeyGoesBack : public ComponentT<KeyGoesBack> {
public:
    Key key = Key::Escape;
    Key confirmKeys[2] = {Key::Return, Key::KeypadEnter};
    std::function<bool()> when;

    void LateUpdate() override;
};

} // namespace pf
