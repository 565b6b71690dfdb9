#include "world/ChunkLinks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "world/BlockKinds.h"

bool SeeThroughCell(uint8_t id) {
    return id != BlockDirt::kId && id != BlockStone::kId && id != BlockTree::kId && id != BlockIron::kId;
}

namespace {

// The sides each group of open cells touches, for a chunk whose rows along z fit a
// word: `rows[x * size + y]` has bit z set for an open cell. A group grows a whole
// row at a time (along z by shifts, to the four neighbouring rows by masks), sweeping
// forwards and backwards until it stops growing: a few sweeps for the open air of
// real terrain, where a cell at a time would visit every cell.
ChunkLinks LinksOfRows(std::vector<uint64_t>& rows, int size) {
    ChunkLinks links;
    const size_t count = size_t(size) * size_t(size);
    const uint64_t full = size == 64 ? ~uint64_t(0) : (uint64_t(1) << size) - 1;
    const uint64_t highZ = uint64_t(1) << (size - 1);
    std::vector<uint64_t> group(count);
    for (size_t seedRow = 0; seedRow < count; ++seedRow) {
        while (rows[seedRow] != 0) {
            std::fill(group.begin(), group.end(), 0);
            group[seedRow] = rows[seedRow] & (~rows[seedRow] + 1);  // its lowest open cell
            auto grow = [&](size_t i) {
                const int x = int(i) / size, y = int(i) % size;
                uint64_t g = group[i];
                if (g == 0 && (x == 0 || group[i - size_t(size)] == 0) && (x == size - 1 || group[i + size_t(size)] == 0) &&
                    (y == 0 || group[i - 1] == 0) && (y == size - 1 || group[i + 1] == 0))
                    return false;
                uint64_t reach = g | (g << 1) | (g >> 1);
                if (x > 0) reach |= group[i - size_t(size)];
                if (x < size - 1) reach |= group[i + size_t(size)];
                if (y > 0) reach |= group[i - 1];
                if (y < size - 1) reach |= group[i + 1];
                // Along z the group floods the whole open run it touches.
                uint64_t next = reach & rows[i] & full;
                for (uint64_t spread = next; ; ) {
                    spread = (next | (next << 1) | (next >> 1)) & rows[i] & full;
                    if (spread == next) break;
                    next = spread;
                }
                if (next == g) return false;
                group[i] = next;
                return true;
            };
            for (bool changed = true; changed;) {
                changed = false;
                for (size_t i = 0; i < count; ++i) changed |= grow(i);
                for (size_t i = count; i-- > 0;) changed |= grow(i);
            }
            uint8_t sides = 0;
            for (size_t i = 0; i < count; ++i) {
                const uint64_t g = group[i];
                if (g == 0) continue;
                const int x = int(i) / size, y = int(i) % size;
                sides |= uint8_t((x == 0) << chunk_side::kLowX | (x == size - 1) << chunk_side::kHighX |
                                 (y == 0) << chunk_side::kLowY | (y == size - 1) << chunk_side::kHighY |
                                 ((g & 1) != 0) << chunk_side::kLowZ | ((g & highZ) != 0) << chunk_side::kHighZ);
                rows[i] &= ~g;
            }
            for (int s = 0; s < chunk_side::kCount; ++s) {
                if (sides >> s & 1) links.reach[size_t(s)] |= sides;
            }
        }
    }
    return links;
}

// Row masks straight from the grid (rows along z are contiguous there), for a chunk
// whose rows fit a word.
ChunkLinks LinksByRows(const BlockGrid& cells, glm::ivec3 first, int size) {
    // Row masks straight from the grid: rows along z are contiguous there.
    static const auto kSeeThrough = [] {
        std::array<bool, 256> t{};
        for (int id = 0; id < 256; ++id) t[size_t(id)] = SeeThroughCell(uint8_t(id));
        return t;
    }();
    const size_t n = size_t(size);
    std::vector<uint64_t> rows(n * n, 0);
    const int z0 = std::max(first.z, 0), z1 = std::min(first.z + size, cells.sizeZ);
    size_t openCount = 0;
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            const int wx = first.x + x, wy = first.y + y;
            if (z0 >= z1 || !cells.contains(wx, wy, z0)) continue;
            const uint8_t* row = &cells.cells[cells.index(wx, wy, z0)];
            uint64_t mask = 0;
            for (int wz = z0; wz < z1; ++wz) mask |= uint64_t(kSeeThrough[row[wz - z0]]) << (wz - first.z);
            rows[size_t(x) * n + size_t(y)] = mask;
            openCount += size_t(std::popcount(mask));
        }
    }
    if (openCount == 0) return {};
    if (openCount == n * n * n) return ChunkLinks::Open();
    return LinksOfRows(rows, size);
}

// Cell by cell, for chunks too wide for LinksByRows.
ChunkLinks LinksByCells(const BlockGrid& cells, glm::ivec3 first, int size) {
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

} // namespace

ChunkLinks LinksOf(const BlockGrid& cells, glm::ivec3 first, int size) {
    if (size <= 0) return {};
    return size <= 64 ? LinksByRows(cells, first, size) : LinksByCells(cells, first, size);
}
