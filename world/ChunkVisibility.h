#pragma once
// Which chunks of the grid the eye can see into. Every line of sight from the eye
// to a face it sees runs through see-through cells only, so it passes from chunk to
// chunk through their sides, and inside each chunk from the side it came in by to
// one that side's see-through cells join (`ChunkLinks`). A straight line never turns
// back along an axis: once it has gone towards +x it never goes towards -x. The
// search walks the chunk grid from the eye along exactly such paths and marks every
// chunk it enters; whatever it does not reach cannot be seen (behind a wall of solid
// chunks, or buried under the terrain) and need not be drawn. Paths may also be kept
// to the chunks inside the view. It may keep a chunk no line of sight reaches, never
// the other way round.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "world/ChunkLinks.h"
#include "world/Grid3.h"

class ChunkVisibility {
public:
    // A grid of `chunks` chunks of `chunkSize` cells a side, every chunk open.
    void Reset(glm::ivec3 chunks, int chunkSize);
    void SetLinks(glm::ivec3 chunk, const ChunkLinks& links) { links_.at(chunk.x, chunk.y, chunk.z) = links; }
    const ChunkLinks& links(glm::ivec3 chunk) const { return links_.at(chunk.x, chunk.y, chunk.z); }
    glm::ivec3 size() const { return {links_.sizeX, links_.sizeY, links_.sizeZ}; }

    // Marks the chunks seen from `eye`, in cells (cell (x, y, z) spans x..x+1 and so
    // on). `inView(chunk)`, when given, is false for a chunk wholly outside the view;
    // `eyeInOpen` false (the eye inside or against a solid cell, where the near plane
    // may cut into it and show what lies behind) or an eye outside the grid marks
    // every chunk seen. Returns how many chunks are seen.
    int Flood(glm::vec3 eye, bool eyeInOpen, const std::function<bool(glm::ivec3)>& inView = {});
    bool Seen(glm::ivec3 chunk) const { return seen_.at(chunk.x, chunk.y, chunk.z) != 0; }

private:
    struct Step {
        int chunk;      // index in the grid
        uint8_t entry;  // the side it came in by, or kFromEye
        uint8_t went;   // the sides it has left chunks through so far
    };
    static constexpr uint8_t kFromEye = 6;

    void Visit(int chunk, uint8_t entry, uint8_t went);

    int chunkSize_ = 16;
    Grid3<ChunkLinks> links_;
    Grid3<uint8_t> seen_;
    // Per chunk and entry side, which sets of sides gone through were walked from it.
    std::vector<std::array<uint64_t, 7>> walked_;
    std::vector<Step> queue_;
};
