#pragma once
// The faces each chunk of a whole world shows, meshed with the game's own mesher by
// one chunk moved from place to place: a world of any legal size is counted in the
// memory of one chunk, and without a scene object for each of its chunks.
#include <cstdint>
#include <vector>

namespace pf {
class Engine;
}
class G_World;

class ChunkFaceCount {
public:
    // Per chunk, indexed (x * sizeY + y) * sizeZ + z over the world's chunk grid.
    // Steps `engine` to start the one chunk (it finds the world as the streamed
    // ones do, G_World::Ins(), which must be `world`) and to destroy it after.
    static std::vector<int32_t> Count(pf::Engine& engine, G_World& world);
};
