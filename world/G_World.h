#pragma once
// The block world of the play scene: the grid of block ids, the grid of chunk
// objects that show it, terrain generation when the scene starts, and the world file.
#include <cstdint>
#include <iosfwd>
#include <string>

#include <glm/glm.hpp>

#include "core/SingletonComponent.h"
#include "world/Grid3.h"

namespace pf {
class GameObject;
}
struct WorldFileResult;

class G_World : public SingletonComponent<G_World> {
public:
    // Where the mapped structure of every new world goes.
    static constexpr glm::vec3 kMapPartCenter{15.0f, 13.0f, 24.0f};
    static constexpr const char* kMapPartName = "test";

    void Start() override { creatNewWorld(); }

    // --- creation ------------------------------------------------------------------
    // Terrain, then trees (if _CreateTree), then the map part, then an empty chunk grid.
    void creatNewWorld();
    // Writes every cell of _data from the three noise layers: stone, dirt above it,
    // air above that. The first part of creatNewWorld, on its own for measurements.
    void FillTerrain();
    // One noise layer at a cell: noise at (x, y, z) / scale, times height, raised to
    // power unless it is 0, truncated toward zero. The terrain's definition of a
    // layer: FillTerrain works the same quotients out once per axis, and is held to it.
    static int32_t PerlinNoise(int x, int y, int z, float scale, float height, float power);
    void CreateTrees();
    // A trunk of five cells with a crown; only air cells inside the grid change.
    void CreateTree(glm::vec3 vpos);
    // The y just above the topmost non-air cell of the column; 0 for an all-air
    // column or one outside the grid.
    int32_t getHight(int x, int z) const;

    // --- cells -----------------------------------------------------------------------
    // The id at a cell; 1 (solid) for every cell outside the grid.
    uint8_t Block(int x, int y, int z) const {
        return _data.contains(x, y, z) ? _data.cells[_data.index(x, y, z)] : uint8_t(1);
    }
    // Writes the cell under the point (each coordinate truncated toward zero) and
    // returns what it held. Flags no chunk. A point outside the grid changes nothing
    // and returns 1, as Block reads there.
    uint8_t SetBlock(glm::vec3 vpos, uint8_t blockID);

    // --- chunk columns (the streaming calls these) -------------------------------------
    // Copies the chunk template for every chunk of column (x, z), in chunk indices.
    void GenColumn(int x, int z);
    // Destroys the chunks of column (x, z); the grid keeps every edit.
    void UnloadColumn(int x, int z);
    // The chunk at chunk indices, or null when outside the chunk grid or not loaded.
    Chunk* ChunkAt(int cx, int cy, int cz) const {
        return _chunks.contains(cx, cy, cz) ? _chunks.at(cx, cy, cz) : nullptr;
    }

    // --- world file --------------------------------------------------------------------
    // data dir / world.dat
    static std::string WorldFilePath();
    // Load (true) or save (false) the world file. A load replaces the world only when
    // the whole file is good; otherwise it logs "world file <path>: <what>" and changes
    // nothing. A save replaces the file atomically. True on success. The one-argument
    // form works on WorldFilePath(); it is the world's named entry point, while the
    // game itself loads a slot's file by path and saves through SaveFile.
    bool LoadSave(bool bLoad);
    bool LoadSave(bool bLoad, const std::string& path);
    // The save half of the above; a failed write sets `errorNumber` (when given) to
    // its errno, or to 0 when the world itself could not be encoded.
    bool SaveFile(const std::string& path, int* errorNumber);
    // The same on a stream that holds (or receives) the zlib-compressed file.
    bool LoadSaveCmp(bool bLoad, std::iostream& st, const std::string& name = "stream");
    // The same on a stream of uncompressed content. A load takes only what the header
    // announces, and refuses a seekable stream too short for it before sizing anything.
    bool LoadSave(bool bLoad, std::iostream& st, const std::string& name = "stream");

    int32_t dataVersion() const { return _DataVersion; }

    pf::GameObject* _chunk = nullptr;  // the chunk template, set in the scene
    ChunkGrid _chunks;                 // [_worldX / _chunkSize, _worldY / _chunkSize, _worldZ / _chunkSize]
    int32_t _chunkSize = 16;
    BlockGrid _data;                   // [_worldX, _worldY, _worldZ], z fastest
    int32_t _worldX = 128;
    int32_t _worldY = 32;
    int32_t _worldZ = 128;
    bool _CreateTree = true;

private:
    bool Adopt(WorldFileResult&& result, const std::string& name);
    bool SaveCheck(const std::string& name) const;
    void ResetChunks();
    void UnloadAllChunks();

    int32_t _DataVersion = 0;
};
