#pragma once
// One 16 x 16 x 16 piece of the world on screen and solid: a mesh of the faces of its
// cells that border air, given to its renderer and its collider. Local cell
// (x, y, z) spans x..x+1, y-1..y, z..z+1 in the chunk's space; the streaming puts the
// chunk at (chunkX - 0.5, chunkY + 0.5, chunkZ - 0.5) so cells sit on whole numbers.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "world/HOUGAKU.h"

namespace pf {
class GameObject;
class Mesh;
class MeshCollider;
class MeshFilter;
} // namespace pf
class G_World;
class G_MapData;

class Chunk : public pf::ComponentT<Chunk> {
public:
    Chunk() = default;
    // A copy starts with empty lists and no links; the streaming sets it up.
    Chunk(const Chunk& o)
        : pf::ComponentT<Chunk>(o), tUnit(o.tUnit), chunkSize(o.chunkSize), buildDrawMesh(o.buildDrawMesh) {}
    Chunk& operator=(const Chunk&) = delete;

    pf::GameObject* _worldGO = nullptr;
    G_World* _world = nullptr;
    std::vector<glm::vec3> newVertices;
    std::vector<int32_t> newTriangles;
    std::vector<glm::vec2> newUV;
    float tUnit = 0.0625f;
    std::shared_ptr<pf::Mesh> mesh;
    pf::MeshCollider* col = nullptr;
    int32_t faceCount = 0;
    int32_t chunkSize = 16;
    // Whether the merged mesh the renderer draws is built beside the chunk mesh; a
    // chunk that is only counted (the world tool) needs none.
    bool buildDrawMesh = true;
    int32_t chunkX = 0;
    int32_t chunkY = 0;
    int32_t chunkZ = 0;
    bool update = false;

    void Start() override;
    void LateUpdate() override;

    uint8_t Block(int x, int y, int z) const;
    void GenerateMesh();
    void CubeTop(int x, int y, int z, uint8_t block);
    void CubeBot(int x, int y, int z, uint8_t block);
    void CubeNorth(int x, int y, int z, uint8_t block);
    void CubeEast(int x, int y, int z, uint8_t block);
    void CubeSouth(int x, int y, int z, uint8_t block);
    void CubeWest(int x, int y, int z, uint8_t block);
    void Cube(glm::vec2 texturePos);
    // Uploads what the face builders above gathered to the mesh and the collider, and
    // empties the lists. Kept as the named upload step of those builders; the chunk's
    // own rebuild writes its mesh in one pass and does not call it.
    void UpdateMesh();
    // One whole cube of `blockID` into `refMesh` (0..1 in x and z, -1..0 in y).
    void CreateBox2(pf::Mesh& refMesh, uint8_t blockID);

    // The mesh's per-vertex shade by how many of a corner's three neighbours in
    // front of the face are solid (the two along the face's edges and the one
    // between them; both edges solid counts as 3).
    static constexpr uint8_t kCornerShade[4] = {255, 204, 166, 128};

    // What is drawn in place of `mesh`: the same faces, with neighbouring faces of
    // one plane, tile and part merged where their corner shades make the merged
    // face look exactly as the cells did; the tile repeats per cell through the
    // mesh's tile list. Rebuilt with `mesh`; null before the first build.
    const pf::Mesh* drawnMesh() const { return drawMesh_.get(); }

private:
    // The chunk's cells with a one-cell border, so neighbour reads need no bounds work.
    static constexpr int kPad = 18;
    void FillPadded();
    // The faces each cell shows into `masks_`, and their count.
    int MaskByBits();   // rows that fit a word (chunks up to 62 cells)
    int MaskByBytes();  // any size
    void EmitFace(HOUGAKU face, int x, int y, int z, uint8_t block);
    glm::vec2 Tile(HOUGAKU face, uint8_t block);
    const std::array<glm::vec2, 6>* KnownTiles(uint8_t block);
    void BeginLists();
    void GiveCollider();
    void BuildDrawMesh(int faces);
    // Whether `count` cells from `first` + (da, db) in face's plane, along A or B,
    // all show that face (solid, air in front).
    bool SideShows(int face, const int* first, int da, int db, bool alongA, int count) const;

    glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
    std::vector<uint8_t> padded_;
    std::vector<uint8_t> masks_;  // faces shown by each cell, one bit per face
    std::vector<uint64_t> solid_;      // per padded row: its solid cells, one bit each
    std::vector<uint64_t> rowCells_;   // per row: the cells that show a face (MaskByBits)
    std::shared_ptr<pf::Mesh> drawMesh_;
    pf::MeshFilter* filter_ = nullptr;
    std::array<std::array<glm::vec2, 6>, 256> tiles_{};
    std::array<bool, 256> tileKnown_{};
    G_MapData* mapData_ = nullptr;
    pf::Ref<G_MapData> mapDataRef_;  // notices a registry that went away
};
