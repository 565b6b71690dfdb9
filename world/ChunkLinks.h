#pragma once
// Which sides of a chunk its see-through cells (air, leaves) join: a line of sight
// that enters the chunk through one side can only leave it through a side that a
// path of see-through cells inside the chunk connects to the first. A chunk of
// solid rock joins none; a chunk of open air joins all.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "world/Grid3.h"

// The six sides of a chunk: side s lies along axis s / 2 (x, y, z), on its low end
// for even s and its high end for odd s; s ^ 1 is the side opposite.
namespace chunk_side {
constexpr int kLowX = 0, kHighX = 1, kLowY = 2, kHighY = 3, kLowZ = 4, kHighZ = 5, kCount = 6;
constexpr uint8_t kAll = 0x3F;
constexpr int Axis(int side) { return side / 2; }
constexpr int Opposite(int side) { return side ^ 1; }
} // namespace chunk_side

struct ChunkLinks {
    // reach[s]: one bit per side that see-through cells touching side s join it
    // to (bit s itself when side s has any).
    std::array<uint8_t, 6> reach{};

    static ChunkLinks Open() {
        ChunkLinks l;
        l.reach.fill(chunk_side::kAll);
        return l;
    }
    bool Joins(int from, int to) const { return (reach[size_t(from)] >> to & 1) != 0; }
    bool operator==(const ChunkLinks&) const = default;
};

// Whether a line of sight passes through a cell of this kind: air, leaves (drawn
// with holes) and any kind the catalogue does not know, since how it is drawn is
// not known here.
bool SeeThroughCell(uint8_t id);

// The links of the chunk of `size` cells a side whose lowest cell is `first`;
// cells outside the grid are solid, as the world reads there.
ChunkLinks LinksOf(const BlockGrid& cells, glm::ivec3 first, int size);
