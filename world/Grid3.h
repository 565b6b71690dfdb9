#pragma once
// A dense three-dimensional array indexed [x, y, z], stored flat with z varying
// fastest, then y, then x: cell (x, y, z) is element (x * sizeY + y) * sizeZ + z.
#include <cstddef>
#include <cstdint>
#include <vector>

class Chunk;

template <class T>
struct Grid3 {
    int sizeX = 0;
    int sizeY = 0;
    int sizeZ = 0;
    std::vector<T> cells;

    Grid3() = default;
    // Every cell value-initialised (0 / null). Non-positive sizes give an empty grid.
    Grid3(int x, int y, int z)
        : sizeX(x > 0 ? x : 0), sizeY(y > 0 ? y : 0), sizeZ(z > 0 ? z : 0),
          cells(size_t(sizeX) * size_t(sizeY) * size_t(sizeZ)) {}

    // The same as assigning Grid3(x, y, z), keeping the storage when it is big enough.
    void reset(int x, int y, int z) {
        sizeX = x > 0 ? x : 0, sizeY = y > 0 ? y : 0, sizeZ = z > 0 ? z : 0;
        cells.assign(size_t(sizeX) * size_t(sizeY) * size_t(sizeZ), T{});
    }

    bool contains(int x, int y, int z) const {
        return unsigned(x) < unsigned(sizeX) && unsigned(y) < unsigned(sizeY) && unsigned(z) < unsigned(sizeZ);
    }
    size_t index(int x, int y, int z) const { return (size_t(x) * size_t(sizeY) + size_t(y)) * size_t(sizeZ) + size_t(z); }
    T& at(int x, int y, int z) { return cells[index(x, y, z)]; }
    const T& at(int x, int y, int z) const { return cells[index(x, y, z)]; }
    size_t size() const { return cells.size(); }
    bool operator==(const Grid3&) const = default;
};

using BlockGrid = Grid3<uint8_t>;
using ChunkGrid = Grid3<Chunk*>;
