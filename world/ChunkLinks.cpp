#include "world/ChunkLinks.h"

#include <vector>

#include "world/BlockKinds.h"

bool SeeThroughCell(uint8_t id) {
    return id != BlockDirt::kId && id != BlockStone::kId && id != BlockTree::kId && id != BlockIron::kId;
}

ChunkLinks LinksOf(const BlockGrid& cells, glm::ivec3 first, int size) {
    if (size <= 0) return {};
    const size_t n = size_t(size);
    // The chunk's see-through cells, [x][y][z] with z fastest, read row by row.
    std::vector<uint8_t> open(n * n * n, 0);
    size_t openCount = 0;
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            uint8_t* row = &open[(size_t(x) * n + size_t(y)) * n];
            const int wx = first.x + x, wy = first.y + y;
            for (int z = 0; z < size; ++z) {
                const int wz = first.z + z;
                if (!cells.contains(wx, wy, wz)) continue;
                row[z] = SeeThroughCell(cells.cells[cells.index(wx, wy, wz)]) ? 1 : 0;
                openCount += row[z];
            }
        }
    }
    if (openCount == 0) return {};
    if (openCount == open.size()) return ChunkLinks::Open();

    // Each group of see-through cells joined face to face joins every side it touches.
    ChunkLinks links;
    std::vector<uint32_t> stack;
    stack.reserve(256);
    const ptrdiff_t sx = ptrdiff_t(n * n), sy = ptrdiff_t(n);
    const int last = size - 1;
    for (size_t start = 0; start < open.size(); ++start) {
        if (open[start] != 1) continue;
        open[start] = 2;  // taken
        stack.assign(1, uint32_t(start));
        uint8_t sides = 0;
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            const int x = int(i / (n * n)), y = int(i / n % n), z = int(i % n);
            sides |= uint8_t((x == 0) << chunk_side::kLowX | (x == last) << chunk_side::kHighX |
                             (y == 0) << chunk_side::kLowY | (y == last) << chunk_side::kHighY |
                             (z == 0) << chunk_side::kLowZ | (z == last) << chunk_side::kHighZ);
            auto visit = [&](bool inside, ptrdiff_t step) {
                if (!inside) return;
                const size_t j = size_t(ptrdiff_t(i) + step);
                if (open[j] != 1) return;
                open[j] = 2;
                stack.push_back(uint32_t(j));
            };
            visit(x > 0, -sx);
            visit(x < last, sx);
            visit(y > 0, -sy);
            visit(y < last, sy);
            visit(z > 0, -1);
            visit(z < last, 1);
        }
        for (int s = 0; s < chunk_side::kCount; ++s) {
            if (sides >> s & 1) links.reach[size_t(s)] |= sides;
        }
    }
    return links;
}
