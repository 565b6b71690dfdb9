#pragma once
// The player's footsteps: one step sound for every `stride` units walked on the
// ground, so a walk sounds at walking pace and a run faster; none in the air, none
// standing still. The sound is the ground's: the kind of the block under the feet
// (or, at an edge, the first solid one beside them) picks the sound manager's effect.
#include <cstdint>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class FPController;
}

class PlayerFootsteps : public pf::ComponentT<PlayerFootsteps> {
public:
    // Sound effect numbers, by ground.
    static constexpr int kDirtStep = 6;
    static constexpr int kStoneStep = 7;
    static constexpr int kWoodStep = 8;
    static constexpr int kLeavesStep = 9;

    float stride = 2.0f;      // units walked per step: two steps a second at walking speed
    float minSpeed = 0.5f;    // slower than this across the ground is standing still

    // The step sound for the ground of block id `block`; dirt for anything unknown.
    static int StepSoundFor(uint8_t block);

    void Start() override;
    void Update() override;

    int steps() const { return steps_; }

private:
    // The block the feet stand on, 0 when there is none under them.
    uint8_t GroundBlock() const;

    pf::Ref<pf::FPController> controller_;
    float walked_ = 0.0f;  // since the last step
    int steps_ = 0;
};
