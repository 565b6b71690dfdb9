/*
 * Runs the part of a melee swing that is the same for every weapon built on it. Start fills the
 * camera, weapon and animator references, each Update passes the attack intent on to the animator,
 * and the strike message coming back is turned into the virtual OnTumeAttack, where the subclass
 * does its own strike and can call PlaySwingSound.
 */
#include "combat/MeleeWeapon.h"

#include "combat/MeleeAttackIntent.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPAudioSource.h"
#include "platform/fps/FPCamera.h"

// The list is written out by hand: a setting added to the class but not here falls back to its
// default in every copy.
MeleeWeapon::MeleeWeapon(const MeleeWeapon& o)
    : pf::FPComponent(o), _Speed(o._Speed), ImpactTime(o.ImpactTime), DamageMethodName(o.DamageMethodName),
      Damage(o.Damage), DamageRadius(o.DamageRadius), DamageRange(o.DamageRange), DamageForce(o.DamageForce),
      SparkFactor(o.SparkFactor), m_ImpactDustPrefab(o.m_ImpactDustPrefab),
      m_ImpactSparksPrefab(o.m_ImpactSparksPrefab), m_ImpactDebrisPrefab(o.m_ImpactDebrisPrefab),
      SoundSwing(o.SoundSwing), SoundImpact(o.SoundImpact), SoundSwingPitch(o.SoundSwingPitch),
      SoundImpactPitch(o.SoundImpactPitch) {}

pf::FPEventBus* MeleeWeapon::Player() {
    if (!m_Player && EventBus()) m_Player = EventBus();
    return m_Player.get();
}

void MeleeWeapon::Start() {
    FPComponent::Start();
    m_Camera = Root()->GetComponentInChildren<pf::FPCamera>(true);
    m_Weapon = GetComponent<pf::FPWeapon>();
    _animater = GetComponent<pf::FPAnimator>();
}

void MeleeWeapon::Update() {
    FPComponent::Update();
    UpdateAttack();
}

void MeleeWeapon::UpdateAttack() { PassAttackIntent(Player(), m_Weapon.get(), _animater.get(), _Speed); }

bool MeleeWeapon::OnMessage(std::string_view name, const pf::MessageArg& arg) {
    if (name != "OnTumeAttack") return false;
    float value = 0.0f;
    // The result is ignored, so a message without a number strikes too.
    pf::MessageFloat(arg, &value);
    OnTumeAttack(value);
    return true;
}

void MeleeWeapon::PlaySwingSound() {
    pf::FPAudioSource* audio = Audio();
    if (SoundSwing.empty() || !audio) return;
    pf::AudioSource& source = audio->source();
    source.SetPitch(pf::Random::Range(SoundSwingPitch.x, SoundSwingPitch.y) * pf::Time::timeScale());
    // The upper bound is exclusive: three clips give 0 to 2. The empty test above guarantees that
    // there is an index to draw.
    source.SetClip(SoundSwing[size_t(pf::Random::Range(0, int(SoundSwing.size())))]);
    source.Play();
}
