#pragma once
// The area-select screen: each area button ("eriaA", "eriaB", "eriaC") moves the
// selection marker onto itself and leaves its area (0, 1, 2) in the game state;
// Start goes into play.
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
}

class GUIMapSelectHandller : public pf::ComponentT<GUIMapSelectHandller> {
public:
    pf::Ref<pf::GameObject> _selectIconObj;  // the selection marker

    // `srcObj` is the pressed area button's object; another name moves the marker
    // but leaves the chosen area as it was.
    void OnSelectMap(pf::GameObject* srcObj);
    void OnStart();
};
