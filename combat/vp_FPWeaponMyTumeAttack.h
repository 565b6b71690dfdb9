#pragma once
// The claws. Each frame the attack intent goes to the swing animation; at the strike
// frame of every swing (OnTumeAttack) the claws play a swing sound and, ImpactTime
// later, sweep a sphere along the camera's aim: what it hits gets impact effects, the
// named message "Damage" and, if it is a loose body, a push.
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

class vp_FPWeaponMyTumeAttack : public pf::ComponentT<vp_FPWeaponMyTumeAttack, pf::FPComponent> {
public:
    // Every layer but ignore-raycast (2), water (4), ignore-bullets (24), pickups (26),
    // triggers (27), debris (29) and the local player (30).
    static constexpr uint32_t kDamageMask = 0x92FFFFEBu;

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

    vp_FPWeaponMyTumeAttack() = default;
    vp_FPWeaponMyTumeAttack(const vp_FPWeaponMyTumeAttack& o);

    pf::FPEventBus* Player();

    void Start() override;
    void Update() override;
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override;

    void UpdateAttack();
    void OnTumeAttack(float value);
    void SpawnImpactFX(const pf::RaycastHit& hit);
    void ApplyDamage(const pf::RaycastHit& hit);

    int hitTests() const { return hitTests_; }

private:
    void HitTest();
    void PlaySwingSound();
    pf::Ref<pf::FPEventBus> m_Player;
    int hitTests_ = 0;
};
