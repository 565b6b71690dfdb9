#include "scenes/ScenePlayer.h"

#include <memory>

#include "flow/config/TouchLayoutSettings.h"
#include "combat/vp_FPWeaponMyItemAttack.h"
#include "combat/vp_FPWeaponMyTumeAttack.h"
#include "control/MouseCross.h"
#include "control/SwitchWeaponWithMousWheel.h"
#include "control/vp_FPInput.h"
#include "control/vp_FPInputSettings.h"
#include "core/GAME_STATE.h"
#include "core/G_GameState.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/fps/FPAnimator.h"
#include "platform/fps/FPAudioSource.h"
#include "platform/fps/FPBoxModel.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPCameraSettings.h"
#include "platform/fps/FPController.h"
#include "platform/fps/FPCrosshair.h"
#include "platform/fps/FPEventBus.h"
#include "platform/fps/FPParticleBurst.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "combat/PlayerFootsteps.h"
#include "combat/PlayerHurtSound.h"
#include "platform/fps/FPWeapon.h"
#include "platform/fps/FPWeaponInventory.h"
#include "platform/input/InputSystem.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Texture.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/PauseMenu.h"
#include "sound/SynthSoundTables.h"

namespace {

using pf::FPBoxModel;

const std::shared_ptr<pf::Texture>& Crosshair() {
    static const std::shared_ptr<pf::Texture> tex =
        std::make_shared<pf::Texture>(pf::MakeCrosshair(), pf::TextureWrap::Clamp);
    return tex;
}

// Impact effects: a puff of earth-coloured dust, a few bright sparks, chips that fall.
pf::GameObject* MakeBurstTemplate(pf::Engine& e, const char* name, glm::vec4 color, int count, float size,
                                  float speed, float gravity, float lifetime) {
    pf::GameObject* t = e.CreateTemplate(name);
    t->layer = 29;  // debris: the claws' sweep and the player pass through it
    t->AddComponent<pf::FPParticleBurst>([&](pf::FPParticleBurst& b) {
        b.color = color;
        b.count = count;
        b.size = size;
        b.minSpeed = speed * 0.5f;
        b.maxSpeed = speed;
        b.gravity = gravity;
        b.lifetime = lifetime;
    });
    return t;
}

// A weapon object under the camera: the FPWeapon, its swing, its sound, and an
// empty "Pivot" the swing turns, for the model to hang from.
pf::GameObject* MakeWeapon(pf::Engine& e, pf::GameObject& camera, const char* name, const char* itemType,
                           glm::vec3 at) {
    pf::GameObject* w = e.CreateObject(name, &camera);
    w->layer = kLocalPlayerLayer;
    w->transform().localPosition = at;
    w->AddComponent<pf::FPWeapon>([&](pf::FPWeapon& fw) { fw.itemTypeName = itemType; });
    w->AddComponent<pf::FPAudioSource>();
    pf::GameObject* pivot = e.CreateObject("Pivot", w);
    pivot->layer = kLocalPlayerLayer;
    return w;
}

void BuildClawModel(pf::GameObject& pivot) {
    auto fur = FPBoxModel::Colored({0.45f, 0.30f, 0.18f, 1.0f});
    auto bone = FPBoxModel::Colored({0.93f, 0.90f, 0.80f, 1.0f});
    FPBoxModel::AddBox(pivot, "Paw", {0.0f, 0.0f, 0.0f}, {0.16f, 0.10f, 0.22f}, fur);
    for (int i = 0; i < 3; ++i) {
        float x = -0.05f + 0.05f * float(i);
        FPBoxModel::AddBox(pivot, "Claw", {x, 0.02f, 0.17f}, {0.022f, 0.022f, 0.16f}, bone);
    }
}

void BuildHandBlockModel(pf::GameObject& pivot) {
    auto stone = FPBoxModel::Colored({0.55f, 0.55f, 0.58f, 1.0f});
    auto hand = FPBoxModel::Colored({0.45f, 0.30f, 0.18f, 1.0f});
    FPBoxModel::AddBox(pivot, "Block", {0.0f, 0.05f, 0.05f}, {0.2f, 0.2f, 0.2f}, stone);
    FPBoxModel::AddBox(pivot, "Hand", {0.0f, -0.08f, -0.02f}, {0.14f, 0.08f, 0.16f}, hand);
}

template <class Attack>
void SetSwingSounds(Attack& a) {
    pf::AudioSystem* audio = pf::AudioSystem::Current();
    if (auto swing = SynthSoundTables::Clip(audio, "claw_swing")) a.SoundSwing = {swing};
    if (auto impact = SynthSoundTables::Clip(audio, "claw_impact")) a.SoundImpact = {impact};
}

} // namespace

pf::GameObject* BuildPlayer(pf::Engine& e, glm::vec3 start) {
    pf::GameObject* player = e.CreateObject("AdvancedPlayer");
    player->tag = "Player";
    player->layer = kLocalPlayerLayer;
    player->transform().localPosition = start;
    // The order here is the order of their per-frame work: input first, so the
    // controller and weapons act on this frame's requests.
    player->AddComponent<pf::FPEventBus>();
    vp_FPInputSettings::Load(pf::KeyValueStore::Default()).ApplyTo(*player->AddComponent<vp_FPInput>());
    // The player's own layout of the on-screen controls, kept in the settings.
    if (pf::InputSystem* input = pf::InputSystem::Current()) touch_layout::AttachSettings(*input);
    player->AddComponent<pf::FPController>();
    player->AddComponent<PlayerFootsteps>();
    player->AddComponent<pf::FPWeaponInventory>();
    player->AddComponent<pf::FPPlayerDamageHandler>();
    player->AddComponent<PlayerHurtSound>();  // after the health: it hears hits the health took
    player->AddComponent<SwitchWeaponWithMousWheel>();
    player->AddComponent<MouseCross>([](MouseCross& m) {
        m.normalCrosshairTexture = Crosshair();
        m.attackCrosshairTexture = Crosshair();
        m.friendlyCrosshairTexture = Crosshair();
    });
    // The crosshair and the look ask it whether the game is paused, so it goes
    // wherever they go. The game's own windows (inventory, chest, settings) are open
    // in every state but play, and want the pointer.
    player->AddComponent<pf::PauseMenu>([](pf::PauseMenu& m) {
        m.windowOpen = [] { return G_GameState::Instance()._GAME_STATE != GAME_STATE::GAMEPLAY; };
    });

    pf::GameObject* cam = e.CreateObject("FPSCamera", player);
    cam->tag = "MainCamera";
    cam->layer = kLocalPlayerLayer;
    cam->transform().localPosition = {0.0f, 1.6f, 0.0f};
    cam->AddComponent<pf::CameraComponent>();
    pf::FPCameraSettings::Load(pf::KeyValueStore::Default()).ApplyTo(*cam->AddComponent<pf::FPCamera>());

    pf::GameObject* dust = MakeBurstTemplate(e, "ImpactDust", {0.55f, 0.45f, 0.35f, 0.8f}, 8, 0.05f, 1.2f, 1.0f, 0.6f);
    pf::GameObject* sparks = MakeBurstTemplate(e, "ImpactSparks", {1.0f, 0.85f, 0.3f, 1.0f}, 5, 0.025f, 3.0f, 6.0f, 0.3f);
    pf::GameObject* debris = MakeBurstTemplate(e, "ImpactDebris", {0.35f, 0.28f, 0.2f, 1.0f}, 4, 0.07f, 2.0f, 9.8f, 0.8f);

    pf::GameObject* claws = MakeWeapon(e, *cam, "Claws", "Tume", {0.28f, -0.30f, 0.45f});
    BuildClawModel(*claws->transform().Find("Pivot")->gameObject());
    claws->AddComponent<pf::FPAnimator>();
    claws->AddComponent<vp_FPWeaponMyTumeAttack>([&](vp_FPWeaponMyTumeAttack& a) {
        a.m_ImpactDustPrefab = dust;
        a.m_ImpactSparksPrefab = sparks;
        a.m_ImpactDebrisPrefab = debris;
        SetSwingSounds(a);
    });

    pf::GameObject* hand = MakeWeapon(e, *cam, "HandBlock", "HandBlock", {0.30f, -0.32f, 0.5f});
    BuildHandBlockModel(*hand->transform().Find("Pivot")->gameObject());
    hand->AddComponent<pf::FPAnimator>();
    hand->AddComponent<vp_FPWeaponMyItemAttack>([&](vp_FPWeaponMyItemAttack& a) { SetSwingSounds(a); });
    return player;
}
