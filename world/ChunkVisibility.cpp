/*
 * Finds the chunks an eye can see into with a breadth-first walk over the chunk grid. Flood queues
 * the chunks around the eye, then steps through sides that the links join and earlier steps allow.
 * Visit marks each chunk reached and queues each combination of chunk, entry side and sides used
 * only once, which keeps the walk finite. Reset has to size the grids first.
 */
#include "world/ChunkVisibility.h"

#include <algorithm>
#include <cmath>

void ChunkVisibility::Reset(glm::ivec3 chunks, int chunkSize) {
    // At least 1, since Flood divides by it.
    chunkSize_ = std::max(1, chunkSize);
    links_.reset(chunks.x, chunks.y, chunks.z);
    std::fill(links_.cells.begin(), links_.cells.end(), ChunkLinks::Open());
    seen_.reset(chunks.x, chunks.y, chunks.z);
    walked_.assign(links_.size(), {});
}

void ChunkVisibility::Visit(int chunk, uint8_t entry, uint8_t went) {
    uint64_t& walked = walked_[size_t(chunk)][entry];
    // went is a set of six sides, so it is below 64 and picks one bit of the word. A chunk is
    // walked again for a different set, which may leave other directions open.
    if (walked >> went & 1) return;
    walked |= uint64_t(1) << went;
    seen_.cells[size_t(chunk)] = 1;
    queue_.push_back(Step{chunk, entry, went});
}

int ChunkVisibility::Flood(glm::vec3 eye, bool eyeInOpen, const std::function<bool(glm::ivec3)>& inView) {
    const glm::ivec3 grid = size();
    const glm::vec3 extent = glm::vec3(grid) * float(chunkSize_);
    const bool inside = eye.x >= 0.0f && eye.y >= 0.0f && eye.z >= 0.0f && eye.x < extent.x && eye.y < extent.y &&
                        eye.z < extent.z;
    if (!eyeInOpen || !inside) {
        std::fill(seen_.cells.begin(), seen_.cells.end(), uint8_t(1));
        return int(seen_.size());
    }
    std::fill(seen_.cells.begin(), seen_.cells.end(), uint8_t(0));
    std::fill(walked_.begin(), walked_.end(), std::array<uint64_t, 7>{});
    queue_.clear();

    // The walk starts in every chunk within half a cell of the eye: on a chunk's side
    // the eye belongs to both, and the near plane reaches a little way past it.
    const glm::ivec3 lo = glm::max(glm::ivec3(glm::floor((eye - 0.5f) / float(chunkSize_))), glm::ivec3(0));
    // With 16 cells a side, an eye at 15.8 gives chunks 0 to 1, and one at 8 just chunk 0.
    const glm::ivec3 hi = glm::min(glm::ivec3(glm::floor((eye + 0.5f) / float(chunkSize_))), grid - 1);
    for (int x = lo.x; x <= hi.x; ++x)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int z = lo.z; z <= hi.z; ++z) Visit(int(seen_.index(x, y, z)), kFromEye, 0);

    const int step[3] = {grid.y * grid.z, grid.z, 1};
    for (size_t next = 0; next < queue_.size(); ++next) {
        // Copied, because Visit may grow queue_ and move its elements.
        const Step s = queue_[next];
        const glm::ivec3 at(s.chunk / step[0], s.chunk / step[1] % grid.y, s.chunk % grid.z);
        const ChunkLinks& links = links_.cells[size_t(s.chunk)];
        for (int side = 0; side < chunk_side::kCount; ++side) {
            // After leaving through side 1 (high x), bit 1 of went bars side 0 for the rest of the
            // path.
            if (s.went >> chunk_side::Opposite(side) & 1) continue;  // a line never turns back
            if (s.entry != kFromEye && !links.Joins(s.entry, side)) continue;
            const int axis = chunk_side::Axis(side);
            glm::ivec3 to = at;
            to[axis] += (side & 1) ? 1 : -1;
            if (to[axis] < 0 || to[axis] >= grid[axis]) continue;  // outside the grid is solid
            if (inView && !inView(to)) continue;
            // Leaving through high x means entering the next chunk through its low x.
            Visit(s.chunk + ((side & 1) ? step[axis] : -step[axis]), uint8_t(chunk_side::Opposite(side)),
                  uint8_t(s.went | 1 << side));
        }
    }
    return int(std::count(seen_.cells.begin(), seen_.cells.end(), uint8_t(1)));
}
