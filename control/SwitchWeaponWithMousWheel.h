#pragma once
// Steps to the next weapon on wheel up and the previous one on wheel down, through
// the player's event bus: one attempt a frame, however far the wheel turned. The bus
// decides whether the step succeeds.
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class FPEventBus;
class GameObject;
} // namespace pf

class SwitchWeaponWithMousWheel : public pf::ComponentT<SwitchWeaponWithMousWheel> {
public:
    pf::Ref<pf::GameObject> go_Player;
    pf::Ref<pf::FPEventBus> m_player;

    SwitchWeaponWithMousWheel() = default;
    SwitchWeaponWithMousWheel(const SwitchWeaponWithMousWheel& o) : pf::ComponentT<SwitchWeaponWithMousWheel>(o) {}

    void Start() override;
    void Update() override;
};
