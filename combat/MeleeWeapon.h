#pragma once
// What both melee weapons share: their settings, the lookups made at start, the attack
// intent handed to the swing animation each frame, the strike event and the swing
// sound. The claws and the held item differ only in what a strike does.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Message.h"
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
} // namespace pf

class MeleeWeapon : public pf::FPComponent {
public:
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

    MeleeWeapon() = default;
    // A copy takes the designer's settings; lookups and the pending hit test are its own.
    MeleeWeapon(const MeleeWeapon& o);

    pf::FPEventBus* Player();

    void Start() override;
    void Update() override;
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override;

    void UpdateAttack();
    // The strike event, called by the swing animation at its strike frame.
    virtual void OnTumeAttack(float value) = 0;

protected:
    void PlaySwingSound();

private:
    pf::Ref<pf::FPEventBus> m_Player;
};
