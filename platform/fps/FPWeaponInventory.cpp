/*
 * Runs weapon switches through the bus's SetWeapon activity. A step or request must pass the start
 * condition, then BeginSwitch empties the hands and sets a deadline; Update notices the deadline
 * and FinishSwitch wields the target and stops the activity. The slot list is built on waking, and
 * again at Start if it was still empty.
 */
#include "platform/fps/FPWeaponInventory.h"

#include "platform/engine/Engine.h"
#include "platform/fps/FPWeapon.h"

namespace pf {

namespace {
const std::string kNoName;
} // namespace

void FPWeaponInventory::Awake() {
    // Has to be set before OnEnable, which registers with the bus only if one was found.
    bus_ = gameObject()->GetComponentInParent<FPEventBus>();
    CollectWeapons();
}

void FPWeaponInventory::CollectWeapons() {
    weapons_.clear();
    for (FPWeapon* w : gameObject()->GetComponentsInChildren<FPWeapon>(true)) weapons_.push_back(w);
}

void FPWeaponInventory::OnEnable() {
    if (bus_) bus_->Register(this);
}

void FPWeaponInventory::OnDisable() {
    if (bus_) bus_->Unregister(this);
}

void FPWeaponInventory::Start() {
    if (weapons_.empty()) CollectWeapons();  // weapons added after this component woke
    for (auto& w : weapons_) {
        if (w) w->Wield(false);
    }
    // Stays 0, empty hands, when startWeapon names no slot.
    current_ = target_ = 0;
    if (FPWeapon* w = Weapon(startWeapon)) {
        w->Wield(true);
        current_ = target_ = startWeapon;
    }
}

FPWeapon* FPWeaponInventory::Weapon(int id) const {
    // Ids count from 1, so id 1 is weapons_[0]. A valid id can still yield null if the slot's
    // reference is empty.
    if (id < 1 || id > int(weapons_.size())) return nullptr;
    return weapons_[size_t(id - 1)].get();
}

FPWeapon* FPWeaponInventory::CurrentWeapon() const { return Weapon(current_); }

const std::string& FPWeaponInventory::ItemTypeDisplayName(int id) const {
    FPWeapon* w = Weapon(id);
    return w ? w->itemTypeName : kNoName;
}

void FPWeaponInventory::BindEvents(FPEventBus& bus, const void* owner) {
    bus.SetWeapon.AddStartCondition(owner, [this](const FPActivity& a) {
        // Id 0 is accepted and puts the weapon away, unless the hands are already empty.
        int id = a.Argument();
        return id >= 0 && id <= WeaponCount() && id != current_;
    });
    bus.SetWeapon.OnStart(owner, [this](const FPActivity& a) { BeginSwitch(a.Argument()); });
    FPActivity& setWeapon = bus.SetWeapon;
    auto notSwitching = [&setWeapon](const FPActivity&) { return !setWeapon.Active(); };
    bus.Attack.AddStartCondition(owner, notSwitching);
    bus.Zoom.AddStartCondition(owner, notSwitching);
    bus.Reload.AddStartCondition(owner, notSwitching);
    bus.SetPrevWeapon.Bind(owner, [this] { return Step(-1); });
    bus.SetNextWeapon.Bind(owner, [this] { return Step(+1); });
}

bool FPWeaponInventory::Step(int delta) {
    if (!bus_) return false;
    int id = current_ + delta;
    // Stepping cannot empty the hands: from slot 1, -1 gives 0 and is refused. From empty hands,
    // +1 leads to slot 1.
    if (id < 1 || id > WeaponCount()) return false;
    return bus_->SetWeapon.TryStart(id);
}

void FPWeaponInventory::BeginSwitch(int id) {
    // The start conditions only hold back new actions; those already running have to be stopped
    // here.
    if (bus_) {
        bus_->Attack.Stop();
        bus_->Zoom.Stop();
        bus_->Reload.Stop();
    }
    // Must come before current_ is cleared, since CurrentWeapon looks the weapon up through it.
    if (FPWeapon* w = CurrentWeapon()) w->Wield(false);
    current_ = 0;
    target_ = id;
    switchEndsAt_ = Engine::Get().time().time + double(switchDuration);
}

void FPWeaponInventory::FinishSwitch() {
    // The new weapon is current and wielded before the activity stops, so whatever reacts to the
    // stop finds the switch complete.
    current_ = target_;
    if (FPWeapon* w = CurrentWeapon()) w->Wield(true);
    if (bus_) bus_->SetWeapon.Stop();
}

void FPWeaponInventory::Update() {
    // Without the Active test this would finish again every frame once the deadline had passed.
    if (bus_ && bus_->SetWeapon.Active() && Engine::Get().time().time >= switchEndsAt_) FinishSwitch();
}

} // namespace pf
