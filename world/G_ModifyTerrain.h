#pragma once
// Connects the player to the block world: every frame it casts the camera's ray into
// the terrain to find the cell under the crosshair (to damage or remove) and the air
// cell in front of it (to fill), and keeps the chunk columns near the player loaded.
// Edits go through SetBlockAt, which flags the chunks that show the cell.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "core/SingletonComponent.h"
#include "platform/physics/PhysicsSystem.h"

class G_World;
class TerrainEditSink;

class G_ModifyTerrain : public SingletonComponent<G_ModifyTerrain> {
public:
    struct RayRecord {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };

    void Start() override;
    void Update() override;

    void updateWoldBlockPosAndRayPos();
    void LoadChunks(glm::vec3 playerPos, float distToLoad, float distToUnload);
    // The cell behind the surface the camera ray finds in the current frame (cast now
    // if this frame has not cast it yet); nothing when the ray finds no terrain, as
    // the cell recorded then is no cell the player aims at.
    std::optional<glm::vec3> RayRemoveCellThisFrame();

    static glm::vec3 RoundVector3(glm::vec3 v);
    static glm::vec3 getWorldBlockPositionFromRayhit(const pf::RaycastHit& hit);
    static glm::vec3 getWorldBlockRemovePositionFromRayhit(const pf::RaycastHit& hit);
    bool IsPlayerInBlock() const;
    void AddBlockCenter(float range, uint8_t block);
    // Both return the id the cell held. A cell outside the grid is refused: nothing is
    // written or flagged and the answer is 0, so a caller never drops an item for it.
    uint8_t SetBlockAt(glm::vec3 position, uint8_t block);
    uint8_t SetBlockAt(int x, int y, int z, uint8_t block);
    void UpdateChunkAt(int x, int y, int z, uint8_t block);

    G_World* _world = nullptr;
    // Network play only: the player's own strikes and places go to it as well, and a
    // broken cell drops nothing here (the host owns the drops).
    TerrainEditSink* editSink = nullptr;
    pf::GameObject* _cameraGO = nullptr;
    int32_t _layerMask = 1024;
    glm::vec3 _NowWoldBlockCameraPos{0.0f};
    glm::vec3 _NowWoldBlockPlayerPos{0.0f};
    glm::vec3 _RayWoldBlockAddPos{0.0f};
    glm::vec3 _RayWoldBlockRemovePos{0.0f};
    pf::RaycastHit _hit;
    RayRecord _ray;
    bool _IsRacastHit = false;
    long long _rayFrame = -1;  // the frame whose ray the fields above hold

    static constexpr float kLoadDistance = 32.0f;
    static constexpr float kUnloadDistance = 48.0f;
    // The streaming band round the player (the player's view distance setting).
    float loadDistance = kLoadDistance;
    float unloadDistance = kUnloadDistance;

private:
    glm::vec3 PlayerPosition() const;
    pf::Ref<pf::GameObject> camera_;
};
