#pragma once
// The title menu's buttons.
#include "platform/engine/ComponentT.h"

class Menu_btnEvent : public pf::ComponentT<Menu_btnEvent> {
public:
    void OnClick_Start();     // to the save-slot menu
    void OnClick_MenuExit();  // quits the game
    void OnClick_Credit();    // to the credits
};
