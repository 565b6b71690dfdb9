// What the player hears of a fight: the boss's fall and the player's own hurts, as
// the sound manager's effects 3 and 4, on an audio system without a device.
#include <memory>

#include "combat/Boss000AI.h"
#include "combat/PlayerHurtSound.h"
#include "platform/audio/AudioSystem.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "sound/G_SoundManager.h"
#include "tests/combat/CombatFixture.h"

using namespace combat_test;

namespace {

// Adds a sound manager, the player's health and a boss to the play scene. The tests send "Damage"
// and then check which clips the manager's effect players hold, so nothing has to be audible.
class CombatSoundTest : public CombatFixture {
protected:
    // The audio system has to exist before the base set-up runs, because that loads the scene and
    // thereby creates and starts the sound manager.
    void SetUp() override {
        pf::AudioOptions options;
        options.output = pf::AudioOutput::None;
        audio = std::make_unique<pf::AudioSystem>(options);
        CombatFixture::SetUp();
    }
    void TearDown() override {
        // Its players go before the audio system does, which goes before the engine.
        if (sound) engine.Destroy(sound->gameObject());
        CombatFixture::TearDown();
    }
    // Called from the base fixture's scene builder once the player object exists, so components
    // can be added to it here. The boss's shortest and longest death delay are equal, which pins
    // its fall to 0.5 s after the hit that beats it.
    void BuildExtras(pf::Engine& e) override {
        sound = e.CreateObject("SoundManager")->AddComponent<G_SoundManager>();
        health = player->AddComponent<pf::FPPlayerDamageHandler>();
        player->AddComponent<PlayerHurtSound>();
        bossObject = e.CreateObject("Boss");
        bossObject->transform().localPosition = {-5.0f, 1.0f, 0.0f};
        boss = bossObject->AddComponent<Boss000AI>([](Boss000AI& b) {
            b.maxHealth = b.currentHealth = 10.0f;
            b.minDeathDelay = b.maxDeathDelay = 0.5f;
        });
    }
    // How many effect players hold effect `index` of the manager's table.
    int Playing(int index) const {
        int n = 0;
        // Compares the clip each player holds, so a clip left over from an earlier hit still
        // counts.
        for (size_t i = 0; i < sound->SEsources.size(); ++i)
            n += sound->SEsources[i].clip() == sound->SE[size_t(index)] ? 1 : 0;
        return n;
    }

    std::unique_ptr<pf::AudioSystem> audio;
    G_SoundManager* sound = nullptr;
    pf::FPPlayerDamageHandler* health = nullptr;
    pf::GameObject* bossObject = nullptr;
    Boss000AI* boss = nullptr;
};

TEST_F(CombatSoundTest, TheBossIsHeardFallingWhenItDiesNotWhenItIsHit) {
    sound->FinishEffects();  // made on a worker
    ASSERT_GT(sound->SE.size(), size_t(Boss000AI::kDeathSound));
    bossObject->SendMessage("Damage", 4.0f);
    EXPECT_EQ(Playing(Boss000AI::kDeathSound), 0);
    bossObject->SendMessage("Damage", 8.0f);  // beaten: "Die" comes half a second later
    Seconds(0.3f);
    EXPECT_EQ(Playing(Boss000AI::kDeathSound), 0);
    Seconds(0.4f);
    EXPECT_FALSE(bossObject->activeSelf());
    EXPECT_EQ(Playing(Boss000AI::kDeathSound), 1);
}

TEST_F(CombatSoundTest, AHitThePlayerLivesThroughIsHeardAndNoneElse) {
    sound->FinishEffects();  // made on a worker
    ASSERT_GT(sound->SE.size(), size_t(PlayerHurtSound::kHurtSound));
    struct Case {
        const char* what;
        float amount;
        bool enabled;
        int heard;
    };
    const Case cases[] = {
        {"a hit of 10", 10.0f, true, 1},
        {"a heal", -5.0f, true, 0},
        {"a hit on switched-off health", 10.0f, false, 0},
        {"a lethal hit", 1000.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sound->StopSE();
        for (size_t i = 0; i < sound->SEsources.size(); ++i) sound->SEsources[i].SetClip(nullptr);
        health->currentHealth = health->maxHealth;
        health->setEnabled(c.enabled);
        player->SendMessage("Damage", c.amount);
        EXPECT_EQ(Playing(PlayerHurtSound::kHurtSound), c.heard);
        health->setEnabled(true);
        Frame();
    }
}

} // namespace
