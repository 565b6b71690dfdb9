#pragma once
// The player's weapons: every FPWeapon below the player, in hierarchy order, is one
// slot, numbered from 1; 0 means empty hands. It answers the SetWeapon activity:
// a switch puts the current weapon away at once and wields the new one
// `switchDuration` seconds of game time later, the activity being active in
// between. SetPrevWeapon / SetNextWeapon step one slot and fail at the ends of the
// list.
//
// Rules it adds to the bus: SetWeapon only to a slot that exists and is not the
// current one; no Attack, Zoom or Reload during a switch (a switch ends them).
#include <string>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "platform/fps/FPEventBus.h"

namespace pf {

class FPWeapon;

class FPWeaponInventory : public ComponentT<FPWeaponInventory>, public FPEventHandler {
public:
    float switchDuration = 0.3f;
    int startWeapon = 1;  // wielded when the inventory starts, without a switch

    FPWeaponInventory() = default;
    FPWeaponInventory(const FPWeaponInventory& o)
        : ComponentT<FPWeaponInventory>(o), switchDuration(o.switchDuration), startWeapon(o.startWeapon) {}

    // 0 while nothing is wielded (also during a switch).
    int CurrentWeaponID() const { return current_; }
    FPWeapon* CurrentWeapon() const;
    FPWeapon* Weapon(int id) const;
    int WeaponCount() const { return int(weapons_.size()); }
    // The display name of the item type of weapon `id`; empty for none.
    const std::string& ItemTypeDisplayName(int id) const;
    const std::string& CurrentItemTypeDisplayName() const { return ItemTypeDisplayName(current_); }
    // The slot a running switch goes to, else the current one.
    int TargetWeaponID() const { return target_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void BindEvents(FPEventBus& bus, const void* owner) override;

private:
    void CollectWeapons();
    void BeginSwitch(int id);
    void FinishSwitch();
    bool Step(int delta);

    Ref<FPEventBus> bus_;
    std::vector<Ref<FPWeapon>> weapons_;
    int current_ = 0;
    int target_ = 0;
    double switchEndsAt_ = 0.0;
};

} // namespace pf
