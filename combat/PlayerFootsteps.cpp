#include "combat/PlayerFootsteps.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPController.h"
#include "sound/G_SoundManager.h"
#include "world/BlockKinds.h"
#include "world/G_World.h"

namespace {

// The block ids of the ground kinds.

// Cells are centred on whole numbers; the feet stand half a cell above the centre
// of the block they are on. The capsule is narrower than a cell, so at an edge the
// cell straight under it can be air while a side of it still stands on a block.
constexpr float kBelowFeet = 0.6f;
constexpr float kReach = 0.3f;
constexpr float kOffsets[5][2] = {{0, 0}, {kReach, 0}, {-kReach, 0}, {0, kReach}, {0, -kReach}};

} // namespace

int PlayerFootsteps::StepSoundFor(uint8_t block) {
    switch (block) {
    case BlockStone::kId:
    case BlockIron::kId: return kStoneStep;
    case BlockTree::kId: return kWoodStep;
    case BlockTreeLeave::kId: return kLeavesStep;
    case BlockDirt::kId:
    default: return kDirtStep;
    }
}

void PlayerFootsteps::Start() {
    controller_ = GetComponent<pf::FPController>();
    // The first step comes half a stride after setting off, not at once.
    walked_ = stride * 0.5f;
}

uint8_t PlayerFootsteps::GroundBlock() const {
    const G_World* world = G_World::TryIns();
    if (!world) return 0;
    const glm::vec3 feet = transform().position();
    const int y = int(std::lround(feet.y - kBelowFeet));
    for (const auto& o : kOffsets) {
        const uint8_t block = world->Block(int(std::lround(feet.x + o[0])), y, int(std::lround(feet.z + o[1])));
        if (block != 0) return block;
    }
    return 0;
}

void PlayerFootsteps::Update() {
    if (!controller_ || !controller_->Grounded()) return;
    const glm::vec3 v = controller_->Velocity();
    const float speed = glm::length(glm::vec2(v.x, v.z));
    if (speed < minSpeed) return;
    walked_ += speed * pf::Time::deltaTime();
    if (walked_ < stride) return;
    walked_ -= stride;
    ++steps_;
    if (G_SoundManager* sound = G_SoundManager::TryIns()) sound->PlaySE(StepSoundFor(GroundBlock()));
}
