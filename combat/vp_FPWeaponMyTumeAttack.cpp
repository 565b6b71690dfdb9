/*
 * Splits a claw swing into a sound at once and a hit test after a delay. OnTumeAttack starts the
 * timer, HitTest sweeps from where the camera is when the timer fires, and a hit goes first to the
 * effects and then to damage and push. A miss ends with nothing more than the swing sound.
 */
#include "combat/vp_FPWeaponMyTumeAttack.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/fps/FPAudioSource.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPUtility.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

void vp_FPWeaponMyTumeAttack::OnTumeAttack(float) {
    PlaySwingSound();
    pf::FPTimer::In(ImpactTime, [this] { HitTest(); }, &ImpactTimer, this);
}

void vp_FPWeaponMyTumeAttack::HitTest() {
    // Counts every test that runs, including misses and those without a camera.
    ++hitTests_;
    if (!m_Camera) return;
    const pf::Transform& cam = m_Camera->transform();
    pf::RaycastHit hit;
    if (!pf::Physics::SphereCast(cam.position(), DamageRadius, cam.forward(), &hit, DamageRange, kDamageMask)) return;
    SpawnImpactFX(hit);
    ApplyDamage(hit);
}

void vp_FPWeaponMyTumeAttack::SpawnImpactFX(const pf::RaycastHit& hit) {
    const glm::quat rotation = pf::FPUtility::LookRotation(hit.normal);
    if (m_ImpactDustPrefab) pf::FPUtility::Instantiate(*m_ImpactDustPrefab, hit.point, rotation);
    // With a SparkFactor of 0.1, about one hit in ten throws sparks.
    if (m_ImpactSparksPrefab && pf::Random::Value() < SparkFactor)
        pf::FPUtility::Instantiate(*m_ImpactSparksPrefab, hit.point, rotation);
    if (m_ImpactDebrisPrefab) pf::FPUtility::Instantiate(*m_ImpactDebrisPrefab, hit.point, rotation);
    pf::FPAudioSource* audio = Audio();
    if (SoundImpact.empty() || !audio) return;
    pf::AudioSource& source = audio->source();
    // The pitch follows slow motion: a draw of 1.2 at time scale 0.5 plays at 0.6.
    source.SetPitch(pf::Random::Range(SoundImpactPitch.x, SoundImpactPitch.y) * pf::Time::timeScale());
    source.PlayOneShot(*SoundImpact[size_t(pf::Random::Range(0, int(SoundImpact.size())))]);
}

void vp_FPWeaponMyTumeAttack::ApplyDamage(const pf::RaycastHit& hit) {
    pf::GameObject* target = hit.gameObject();
    if (!target) return;
    target->SendMessage(DamageMethodName, Damage);
    pf::Rigidbody* body = hit.rigidbody;
    // Forces do not move a kinematic body, so its object gets the message but no push.
    if (!body || body->isKinematic || !m_Camera) return;
    // DamageForce ÷ time scale ÷ adjusted time scale, which is the same at any scale.
    const glm::vec3 force = m_Camera->transform().forward() * DamageForce * pf::FPTimeUtility::ForceScale();
    body->AddForceAtPosition(force, hit.point, pf::ForceMode::Force);
}
