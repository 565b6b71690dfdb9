#include "combat/vp_FPWeaponMyItemAttack.h"

#include "combat/MeleeAttackIntent.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/fps/FPAudioSource.h"
#include "platform/fps/FPCamera.h"
#include "world/G_ModifyTerrain.h"

vp_FPWeaponMyItemAttack::vp_FPWeaponMyItemAttack(const vp_FPWeaponMyItemAttack& o)
    : pf::ComponentT<vp_FPWeaponMyItemAttack, pf::FPComponent>(o), _Speed(o._Speed), ImpactTime(o.ImpactTime),
      DamageMethodName(o.DamageMethodName), Damage(o.Damage), DamageRadius(o.DamageRadius),
      DamageRange(o.DamageRange), DamageForce(o.DamageForce), SparkFactor(o.SparkFactor),
      m_ImpactDustPrefab(o.m_ImpactDustPrefab), m_ImpactSparksPrefab(o.m_ImpactSparksPrefab),
      m_ImpactDebrisPrefab(o.m_ImpactDebrisPrefab), SoundSwing(o.SoundSwing), SoundImpact(o.SoundImpact),
      SoundSwingPitch(o.SoundSwingPitch), SoundImpactPitch(o.SoundImpactPitch) {}

pf::FPEventBus* vp_FPWeaponMyItemAttack::Player() {
    if (!m_Player && EventBus()) m_Player = EventBus();
    return m_Player.get();
}

void vp_FPWeaponMyItemAttack::Start() {
    FPComponent::Start();
    m_Camera = Root()->GetComponentInChildren<pf::FPCamera>(true);
    m_Weapon = GetComponent<pf::FPWeapon>();
    _animater = GetComponent<pf::FPAnimator>();
}

void vp_FPWeaponMyItemAttack::Update() {
    FPComponent::Update();
    UpdateAttack();
}

void vp_FPWeaponMyItemAttack::UpdateAttack() { PassAttackIntent(Player(), m_Weapon.get(), _animater.get(), _Speed); }

bool vp_FPWeaponMyItemAttack::OnMessage(std::string_view name, const pf::MessageArg& arg) {
    if (name != "OnTumeAttack") return false;
    float value = 0.0f;
    pf::MessageFloat(arg, &value);
    OnTumeAttack(value);
    return true;
}

void vp_FPWeaponMyItemAttack::OnTumeAttack(float) {
    pf::FPAudioSource* audio = Audio();
    if (!SoundSwing.empty() && audio) {
        pf::AudioSource& source = audio->source();
        source.SetPitch(pf::Random::Range(SoundSwingPitch.x, SoundSwingPitch.y) * pf::Time::timeScale());
        source.SetClip(SoundSwing[size_t(pf::Random::Range(0, int(SoundSwing.size())))]);
        source.Play();
    }
    pf::Log::Info("ApplyDamage");
    if (G_ModifyTerrain* terrain = G_ModifyTerrain::Ins()) terrain->AddBlockCenter(kPlaceRange, kStone);
}
