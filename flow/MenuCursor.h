#pragma once
// A menu scene needs a free, visible cursor to click with; play may have left it
// locked and hidden (a stage cleared in pointer play).
#include "platform/engine/ComponentT.h"

class MenuCursor : public pf::ComponentT<MenuCursor> {
public:
    void Start() override;
};
