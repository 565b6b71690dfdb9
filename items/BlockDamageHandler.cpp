#include "items/BlockDamageHandler.h"

#include <glm/geometric.hpp>

#include "items/G_DropItemUtil.h"
#include "platform/engine/Engine.h"
#include "sound/G_SoundManager.h"
#include "world/G_ModifyTerrain.h"
#include "world/G_World.h"
#include "world/TerrainEditSink.h"

namespace {

// The engine's vector equality: closer than 1e-5.
bool SamePosition(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

} // namespace

void BlockDamageHandler::Start() { _ModifyTerrain = gameObject()->GetComponent<G_ModifyTerrain>(); }

G_ModifyTerrain* BlockDamageHandler::Terrain() {
    // A strike can arrive before this component's first frame.
    if (!_ModifyTerrain) _ModifyTerrain = gameObject()->GetComponent<G_ModifyTerrain>();
    return _ModifyTerrain;
}

void BlockDamageHandler::Update() {
    _MySimpleTimer.Update();
    if (_MySimpleTimer._time > _autoCrackHideTime) ClearBlockCrack();
}

bool BlockDamageHandler::OnMessage(std::string_view name, const pf::MessageArg& arg) {
    if (name != "Damage") return false;
    float amount = 0.0f;
    pf::MessageFloat(arg, &amount);  // the amount plays no part
    Damage(amount);
    return true;
}

void BlockDamageHandler::Damage(float) {
    if (!isActiveAndEnabled()) return;
    G_ModifyTerrain* terrain = Terrain();
    if (!terrain || (terrain->editSink && !terrain->editSink->TakesEdits())) return;
    // The claws' sphere can graze a block the ray misses; such a strike lands nowhere
    // (the recorded cell would be the world's corner) and changes neither count nor timer.
    const std::optional<glm::vec3> aimed = terrain->RayRemoveCellThisFrame();
    if (!aimed) return;
    _MySimpleTimer.Reset();
    const glm::vec3 p = *aimed;
    if (terrain->editSink) terrain->editSink->OnStrike(glm::ivec3(G_ModifyTerrain::RoundVector3(p)));
    if (!SamePosition(p, _attackBlockPos)) {
        _attackBlockPos = p;  // selects the cell; it counts from the next strike on
    } else {
        int old = _attackCount++;
        if (old < 3) ShowBlockCrack(old, p);
        if (_attackCount < kStrikesToBreak) return;
        DeleteBlock(p);
    }
    _attackCount = 0;
    ClearBlockCrack();
}

void BlockDamageHandler::ShowBlockCrack(int crackNo, glm::vec3 vpos) {
    if (crackNo < 0 || size_t(crackNo) >= _crack.size() || !_crack[size_t(crackNo)]) return;
    pf::GameObject* crack =
        pf::Engine::Get().Instantiate(*_crack[size_t(crackNo)], vpos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _addCracks.push_back(crack);
}

void BlockDamageHandler::ClearBlockCrack() {
    pf::Engine& engine = pf::Engine::Get();
    for (auto it = _addCracks.rbegin(); it != _addCracks.rend(); ++it) {
        if (pf::GameObject* crack = it->get()) engine.Destroy(crack);
    }
    _addCracks.clear();
}

void BlockDamageHandler::DeleteBlock(glm::vec3 vpos) {
    G_ModifyTerrain* terrain = Terrain();
    if (!terrain) return;
    G_World* world = terrain->_world ? terrain->_world : G_World::Ins();
    if (!world) return;
    glm::vec3 cell = G_ModifyTerrain::RoundVector3(vpos);
    // Outside the grid Block reads solid, but SetBlockAt refuses it and answers 0.
    if (world->Block(int(cell.x), int(cell.y), int(cell.z)) == 0) return;
    uint8_t removed = terrain->SetBlockAt(vpos, 0);
    if (removed == 0) return;
    if (G_SoundManager* sound = G_SoundManager::TryIns()) sound->PlaySE(kBreakSound);
    // In a host's world the host drops the item: a drop here would be a second one.
    if (!terrain->editSink) DropItem(vpos, removed);
}

void BlockDamageHandler::DropItem(glm::vec3 vpos, uint8_t parentBlockID) {
    if (_dropItemTemplate) G_DropItemUtil::DropItem(*_dropItemTemplate, vpos, parentBlockID);
}
