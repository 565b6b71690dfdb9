// The player's footsteps as the sound manager plays them: the sound of the ground
// walked on, at walking pace, none standing still or in the air.
#include <memory>

#include "combat/PlayerFootsteps.h"
#include "platform/audio/AudioSystem.h"
#include "sound/G_SoundManager.h"
#include "tests/fps/PlayerRig.h"
#include "world/G_MapData.h"
#include "world/G_World.h"

using namespace fps_test;

namespace {

// The world's cells under the walk: a floor collider whose top is the top of the
// grid's layer kLayer, so the feet stand on those cells.
constexpr int kLayer = 10;

class FootstepsTest : public PlayerRig {
protected:
    void SetUp() override {
        pf::AudioOptions silent;
        silent.output = pf::AudioOutput::None;
        audio = std::make_unique<pf::AudioSystem>(silent);
        playerStart = {4.0f, float(kLayer) + 0.5f, 4.0f};
        PlayerRig::SetUp();
    }
    void TearDown() override {
        if (sound) engine.Destroy(sound->gameObject());
        PlayerRig::TearDown();
    }
    void BuildExtras(pf::Engine& e) override {
        sound = e.CreateObject("SoundManager")->AddComponent<G_SoundManager>();
        AddSolidBox(e, "Ground", {16.0f, float(kLayer), 16.0f}, {32.0f, 1.0f, 32.0f});
        pf::GameObject* w = e.CreateObject("World");
        w->AddComponent<G_MapData>();
        world = w->AddComponent<G_World>([](G_World& g) {
            g._worldX = g._worldY = g._worldZ = 32;
            g._CreateTree = false;
        });
    }
    // The layer the feet walk on, all of one kind.
    void Pave(uint8_t block) {
        for (int x = 0; x < 32; ++x)
            for (int z = 0; z < 32; ++z) world->SetBlock(glm::vec3(float(x), float(kLayer), float(z)), block);
    }
    int Steps(int effect) const { return sound->PlayedSE(effect); }
    int AllSteps() const {
        int n = 0;
        for (int e : {PlayerFootsteps::kDirtStep, PlayerFootsteps::kStoneStep, PlayerFootsteps::kWoodStep,
                      PlayerFootsteps::kLeavesStep})
            n += Steps(e);
        return n;
    }
    void Walk(float seconds) {
        Press(pf::Key::W);
        Seconds(seconds);
        Release(pf::Key::W);
    }

    std::unique_ptr<pf::AudioSystem> audio;  // before the engine: its objects go first
    G_SoundManager* sound = nullptr;
    G_World* world = nullptr;
};

TEST_F(FootstepsTest, EachGroundIsHeardWithItsOwnStepsAtWalkingPace) {
    struct Ground {
        const char* what;
        uint8_t block;
        const char* clip;
    };
    const Ground grounds[] = {
        {"dirt", 1, "step_dirt"},   {"stone", 2, "step_stone"},   {"a tree trunk", 3, "step_wood"},
        {"leaves", 4, "step_leaves"}, {"iron", 6, "step_stone"},
    };
    Seconds(0.5f);  // landed
    for (const Ground& g : grounds) {
        SCOPED_TRACE(g.what);
        Pave(g.block);
        const int effect = PlayerFootsteps::StepSoundFor(g.block);
        ASSERT_EQ(sound->SEIndex(g.clip), effect);
        controller().Teleport(playerStart);
        Seconds(0.2f);
        const int before = Steps(effect);
        const int all = AllSteps();
        Walk(2.0f);  // 8 units at the walking speed: four strides of two
        EXPECT_GE(Steps(effect) - before, 3);
        EXPECT_LE(Steps(effect) - before, 5);
        EXPECT_EQ(AllSteps() - all, Steps(effect) - before) << "no other ground's steps";
        Seconds(1.0f);
        EXPECT_EQ(AllSteps() - all, Steps(effect) - before) << "standing still is silent";
    }
}

TEST_F(FootstepsTest, NoStepsInTheAir) {
    Pave(2);
    Seconds(0.5f);
    controller().Teleport(playerStart + glm::vec3(0.0f, 12.0f, 0.0f));
    Frame();
    ASSERT_FALSE(controller().Grounded());
    const int before = AllSteps();
    Walk(0.8f);  // still falling: not yet down to the ground
    EXPECT_FALSE(controller().Grounded());
    EXPECT_EQ(AllSteps(), before);
}

} // namespace
