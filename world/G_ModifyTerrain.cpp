#include "world/G_ModifyTerrain.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "world/Chunk.h"
#include "world/G_World.h"
#include "world/TerrainEditSink.h"

void G_ModifyTerrain::Start() {
    _world = G_World::Ins();
    _cameraGO = pf::Engine::Get().FindWithTag("MainCamera");
    camera_ = _cameraGO;
}

void G_ModifyTerrain::Update() {
    // The camera object may be replaced (a player arriving); look again when it goes.
    if (!camera_) {
        _cameraGO = pf::Engine::Get().FindWithTag("MainCamera");
        camera_ = _cameraGO;
    }
    updateWoldBlockPosAndRayPos();
    LoadChunks(PlayerPosition(), loadDistance, unloadDistance);
}

glm::vec3 G_ModifyTerrain::PlayerPosition() const {
    // The player object; until one exists, the camera carries the streaming.
    if (pf::GameObject* p = pf::Engine::Get().FindWithTag("Player")) return p->transform().position();
    return camera_ ? camera_->transform().position() : glm::vec3(0.0f);
}

void G_ModifyTerrain::updateWoldBlockPosAndRayPos() {
    // Stamped before the camera test, so a frame without a camera also counts as cast and is not
    // tried again by RayRemoveCellThisFrame.
    _rayFrame = pf::Engine::Get().time().frameCount;
    if (!camera_) {
        _IsRacastHit = false;  // no camera, no ray: nothing is aimed at
        return;
    }
    const pf::Transform& cam = camera_->transform();
    _ray = {cam.position(), cam.forward()};
    pf::RaycastHit hit;
    _IsRacastHit = pf::Physics::Raycast(_ray.origin, _ray.direction, &hit, pf::kInfinity, uint32_t(_layerMask));
    // A miss resets the hit, yet both cells below are still computed from it; check _IsRacastHit
    // before using them.
    _hit = _IsRacastHit ? hit : pf::RaycastHit{};
    _NowWoldBlockCameraPos = RoundVector3(cam.position());
    _NowWoldBlockPlayerPos = RoundVector3(PlayerPosition());
    _RayWoldBlockAddPos = getWorldBlockPositionFromRayhit(_hit);
    _RayWoldBlockRemovePos = getWorldBlockRemovePositionFromRayhit(_hit);
}

void G_ModifyTerrain::LoadChunks(glm::vec3 playerPos, float distToLoad, float distToUnload) {
    if (!_world) return;
    const ChunkGrid& chunks = _world->_chunks;
    // The column the player stands in (cells are centred on whole numbers) and its
    // neighbours always stand, whatever the distance: a column's corner can be 22
    // units from a player inside it, so a short view would drop them through.
    const float size = float(_world->_chunkSize);
    const int standI = int(std::floor((playerPos.x + 0.5f) / size));
    const int standJ = int(std::floor((playerPos.z + 0.5f) / size));
    for (int i = 0; i < chunks.sizeX; ++i) {
        for (int j = 0; j < chunks.sizeZ; ++j) {
            float dx = float(i * _world->_chunkSize) - playerPos.x;
            float dz = float(j * _world->_chunkSize) - playerPos.z;
            float d = std::sqrt(dx * dx + dz * dz);
            bool loaded = chunks.sizeY > 0 && chunks.at(i, 0, j) != nullptr;
            const bool underfoot = std::abs(i - standI) <= 1 && std::abs(j - standJ) <= 1;
            if ((d < distToLoad || underfoot) && !loaded) {
                _world->GenColumn(i, j);
            } else if (d > distToUnload && loaded && !underfoot) {
                _world->UnloadColumn(i, j);
            }
        }
    }
}

std::optional<glm::vec3> G_ModifyTerrain::RayRemoveCellThisFrame() {
    // A strike can come before this frame's cast (the timers run in the per-frame pass
    // too); it is aimed where the camera looks now, not where it looked last frame.
    if (_rayFrame != pf::Engine::Get().time().frameCount) updateWoldBlockPosAndRayPos();
    if (!_IsRacastHit) return std::nullopt;
    return _RayWoldBlockRemovePos;
}

glm::vec3 G_ModifyTerrain::RoundVector3(glm::vec3 v) {
    // Halves go to the even neighbour (the default rounding mode).
    return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
}

glm::vec3 G_ModifyTerrain::getWorldBlockPositionFromRayhit(const pf::RaycastHit& hit) {
    // Half a cell along the normal leads into the open cell, half a cell against it into the
    // struck one: a hit at x = 4.5 with normal +x gives 5 here and 4 for removal.
    return RoundVector3(hit.point + hit.normal * 0.5f);
}

glm::vec3 G_ModifyTerrain::getWorldBlockRemovePositionFromRayhit(const pf::RaycastHit& hit) {
    return RoundVector3(hit.point - hit.normal * 0.5f);
}

bool G_ModifyTerrain::IsPlayerInBlock() const {
    const glm::vec3& a = _RayWoldBlockAddPos;
    // Camera and player must both share the target's x and z, but either one's y is enough, so
    // neither the head cell nor the body cell gets filled.
    return a.x == _NowWoldBlockCameraPos.x && a.x == _NowWoldBlockPlayerPos.x && a.z == _NowWoldBlockCameraPos.z &&
           a.z == _NowWoldBlockPlayerPos.z && (a.y == _NowWoldBlockCameraPos.y || a.y == _NowWoldBlockPlayerPos.y);
}

void G_ModifyTerrain::AddBlockCenter(float range, uint8_t block) {
    if (!_IsRacastHit || !(_hit.distance < range) || IsPlayerInBlock()) return;
    if (editSink && !editSink->TakesEdits()) return;
    const glm::ivec3 cell(RoundVector3(_RayWoldBlockAddPos));
    SetBlockAt(cell.x, cell.y, cell.z, block);
    // A host hears of every place in its world, whatever the cell held: it refuses
    // what it must, and its answer puts this world right.
    if (editSink && _world && _world->_data.contains(cell.x, cell.y, cell.z)) editSink->OnPlace(cell, block);
}

uint8_t G_ModifyTerrain::SetBlockAt(glm::vec3 position, uint8_t block) {
    // Rounds to the nearest cell, unlike G_World::SetBlock, which truncates: 4.6 means cell 5 here
    // and cell 4 there.
    glm::vec3 r = RoundVector3(position);
    return SetBlockAt(int(r.x), int(r.y), int(r.z), block);
}

uint8_t G_ModifyTerrain::SetBlockAt(int x, int y, int z, uint8_t block) {
    if (!_world) _world = G_World::Ins();
    if (!_world || !_world->_data.contains(x, y, z)) return 0;
    uint8_t& cell = _world->_data.at(x, y, z);
    uint8_t old = cell;
    cell = block;
    UpdateChunkAt(x, y, z, block);
    return old;
}

void G_ModifyTerrain::UpdateChunkAt(int x, int y, int z, uint8_t) {
    if (!_world) _world = G_World::Ins();
    if (!_world || _world->_chunkSize <= 0) return;
    const int cs = _world->_chunkSize;
    const int c[3] = {x / cs, y / cs, z / cs};
    const int cell[3] = {x, y, z};
    const int last[3] = {_world->_chunks.sizeX - 1, _world->_chunks.sizeY - 1, _world->_chunks.sizeZ - 1};
    auto flag = [&](int cx, int cy, int cz) {
        // A chunk of an unloaded column, or outside the chunk grid, has nothing to redo.
        if (Chunk* ch = _world->ChunkAt(cx, cy, cz)) ch->update = true;
    };
    flag(c[0], c[1], c[2]);
    // A cell on a chunk border also touches the neighbour's faces. With size 16, x = 16 flags
    // chunks 1 and 0, and x = 31 flags chunks 1 and 2; a corner cell flags up to three neighbours,
    // none of them diagonal.
    for (int axis = 0; axis < 3; ++axis) {
        int offset = cell[axis] - c[axis] * cs;
        int n[3] = {c[0], c[1], c[2]};
        if (offset == 0 && c[axis] != 0) {
            n[axis] -= 1;
            flag(n[0], n[1], n[2]);
        } else if (offset == cs - 1 && c[axis] != last[axis]) {
            n[axis] += 1;
            flag(n[0], n[1], n[2]);
        }
    }
}
