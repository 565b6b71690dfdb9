#pragma once
// The held item (a stone block in the hand). Same swing as the claws, another
// strike: at the strike frame it plays the swing sound and places a stone block at
// the aimed cell, if the aimed face is within 5 units. It deals no damage. It keeps
// the claws' settings; only _Speed, SoundSwing and SoundSwingPitch take effect.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "platform/fps/FPComponent.h"
#include "platform/fps/FPTimer.h"

namespace pf {
class AudioClip;
class FPAnimator;
class FPCamera;
class FPEventBus;
class FPWeapon;
class GameObject;
struct RaycastHit;
} // namespace pf

class vp_FPWeaponMyItemAttack : public pf::ComponentT<vp_FPWeaponMyItemAttack, pf::FPComponent> {
public:
    static constexpr float kPlaceRange = 5.0f;
    static constexpr uint8_t kStone = 2;

    float _Speed = 0.4f;
    pf::Ref<pf::FPAnimator> _animater;
    pf::Ref<pf::FPWeapon> m_Weapon;
    pf::Ref<pf::FPCamera> m_Camera;
    float ImpactTime = 0.11f;
    std::string DamageMethodName = "Damage";
    float Damage = 5.0f;
    float DamageRadius = 0.3f;
    float DamageRange = 2.0f;
    float DamageForce = 1000.0f;
    float SparkFactor = 0.1f;
    pf::GameObject* m_ImpactDustPrefab = nullptr;
    pf::GameObject* m_ImpactSparksPrefab = nullptr;
    pf::GameObject* m_ImpactDebrisPrefab = nullptr;
    std::vector<std::shared_ptr<const pf::AudioClip>> SoundSwing;
    std::vector<std::shared_ptr<const pf::AudioClip>> SoundImpact;
    glm::vec2 SoundSwingPitch{0.5f, 1.5f};
    glm::vec2 SoundImpactPitch{1.0f, 1.5f};
    pf::FPTimer::Handle ImpactTimer;

    vp_FPWeaponMyItemAttack() = default;
    vp_FPWeaponMyItemAttack(const vp_FPWeaponMyItemAttack& o);

    pf::FPEventBus* Player();

    void Start() override;
    void Update() override;
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override;

    void UpdateAttack();
    void OnTumeAttack(float value);
    void ApplyDamage(const pf::RaycastHit&) {}

private:
    pf::Ref<pf::FPEventBus> m_Player;
};
