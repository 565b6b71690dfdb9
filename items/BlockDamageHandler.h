#pragma once
// Turns melee strikes on the terrain into broken blocks. Sits on the object that
// carries G_ModifyTerrain, which receives the "Damage" of every strike that hits a
// chunk. Strikes count on the cell the camera points at: the first selects it,
// the next three add a crack overlay each (stages 0, 1, 2), and the sixth removes
// the block with a crunch (the sound manager's effect 5) and drops an item of its
// kind. A strike on another cell starts over; after _autoCrackHideTime seconds
// without a strike the overlays vanish, though the count stays. The strength of a strike plays no part, nor does the kind's hardness.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/MySimpleTimer.h"
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
}
class G_ModifyTerrain;

class BlockDamageHandler : public pf::ComponentT<BlockDamageHandler> {
public:
    static constexpr int kStrikesToBreak = 5;  // counted strikes after the selecting one
    static constexpr int kBreakSound = 5;      // sound effect number

    BlockDamageHandler() = default;
    // A copy keeps the designer's settings; it finds its terrain and shows no cracks.
    BlockDamageHandler(const BlockDamageHandler& o)
        : pf::ComponentT<BlockDamageHandler>(o), _crack(o._crack), _autoCrackHideTime(o._autoCrackHideTime),
          _dropItemTemplate(o._dropItemTemplate) {}

    G_ModifyTerrain* _ModifyTerrain = nullptr;  // on this object; taken at start
    MySimpleTimer _MySimpleTimer;               // since the last accepted strike
    glm::vec3 _attackBlockPos{-1.0f};           // no cell has this position
    int _attackCount = 0;
    std::vector<const pf::GameObject*> _crack;  // overlay templates by stage; 0..2 used
    float _autoCrackHideTime = 3.0f;            // seconds
    const pf::GameObject* _dropItemTemplate = nullptr;
    std::vector<pf::Ref<pf::GameObject>> _addCracks;  // the overlays shown, oldest first

    void Start() override;
    // Advances the idle timer and hides the overlays once it passes the limit.
    void Update() override;
    // "Damage" (any amount) counts as one strike.
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override;

    // One strike on the current remove cell of the terrain editor. Ignored while
    // this component is disabled or its object inactive.
    void Damage(float damage);
    void ShowBlockCrack(int crackNo, glm::vec3 vpos);
    void ClearBlockCrack();
    // Writes air into the cell and drops an item of what stood there. A cell that
    // holds air already (or lies outside the world) is left alone and drops nothing:
    // air is never an item.
    void DeleteBlock(glm::vec3 vpos);
    void DropItem(glm::vec3 vpos, uint8_t parentBlockID);

private:
    G_ModifyTerrain* Terrain();
};
