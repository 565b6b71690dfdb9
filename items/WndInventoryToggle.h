#pragma once
// Shows the inventory window exactly while the game state is INVENTY. Sits on an
// object that stays active (the window's canvas), since a hidden window runs no
// hooks of its own. Touches the window only when its active flag must change.
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
}

class WndInventoryToggle : public pf::ComponentT<WndInventoryToggle> {
public:
    pf::Ref<pf::GameObject> _wndInventory;  // set in the scene

    void Update() override;
};
