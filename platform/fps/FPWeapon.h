#pragma once
// A first-person weapon: a weapon object under the camera with its model (boxes
// below it). Wielded is the weapon being in the hand; drawn is its renderers being
// shown. The inventory wields one weapon at a time; a weapon that is not wielded
// hides its model.
#include <string>
#include <vector>

#include "platform/engine/ComponentT.h"

namespace pf {

class FPWeapon : public ComponentT<FPWeapon> {
public:
    // Display name of the item type this weapon stands for ("HandBlock" for the held
    // block); the inventory answers it for the current weapon.
    std::string itemTypeName;

    void Awake() override;

    void Wield(bool wield);
    bool Wielded() const { return wielded_; }
    // True while the model's renderers are shown.
    bool RenderersDrawn() const { return drawn_; }
    void SetRenderersDrawn(bool drawn);

private:
    bool wielded_ = false;
    bool drawn_ = false;
};

} // namespace pf
