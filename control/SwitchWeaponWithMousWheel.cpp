/*
 * Finds the player's bus once at start and turns the sign of the wheel axis into a weapon step; if
 * no object tagged Player exists by then, the wheel does nothing.
 */
#include "control/SwitchWeaponWithMousWheel.h"

#include "platform/engine/Engine.h"
#include "platform/fps/FPEventBus.h"
#include "platform/input/Input.h"

void SwitchWeaponWithMousWheel::Start() {
    go_Player = pf::Engine::Get().FindWithTag("Player");
    if (go_Player) m_player = go_Player->GetComponent<pf::FPEventBus>();
}

void SwitchWeaponWithMousWheel::Update() {
    if (!m_player) return;
    if (pf::Input::GetAxisRaw("Mouse ScrollWheel") > 0.0f) m_player->SetNextWeapon.Try();
    if (pf::Input::GetAxisRaw("Mouse ScrollWheel") < 0.0f) m_player->SetPrevWeapon.Try();
}
