/*
 * Packs the cells of one chunk into a zlib buffer and unpacks such a buffer into a grid. Both
 * directions walk the same x, y, z loops, so a byte's position alone tells which cell it belongs
 * to. Unpacking checks the place, the length and the block ids before it writes its first cell.
 */
#include "net/ChunkZip.h"

#include <vector>

#include <zlib.h>

#include "world/BlockKinds.h"

namespace net {

ChunkCells ZipChunk(const BlockGrid& grid, int chunkSize, int cx, int cy, int cz) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(chunkSize) * size_t(chunkSize) * size_t(chunkSize));
    // Cells past the grid's edge go in as 0, so the buffer holds chunkSize cubed bytes wherever
    // the chunk lies.
    for (int x = cx * chunkSize; x < (cx + 1) * chunkSize; ++x)
        for (int y = cy * chunkSize; y < (cy + 1) * chunkSize; ++y)
            for (int z = cz * chunkSize; z < (cz + 1) * chunkSize; ++z)
                raw.push_back(grid.contains(x, y, z) ? grid.at(x, y, z) : uint8_t(0));
    ChunkCells out{cx, cy, cz, {}};
    uLongf size = compressBound(uLong(raw.size()));
    out.zipped.resize(size);
    // The size goes in as the buffer's capacity and comes back as the bytes used. A failure leaves
    // the data empty, which UnzipChunk refuses.
    if (compress2(out.zipped.data(), &size, raw.data(), uLong(raw.size()), 1) != Z_OK) size = 0;
    out.zipped.resize(size);
    return out;
}

bool UnzipChunk(const ChunkCells& chunk, int chunkSize, BlockGrid* grid, std::string* why) {
    auto fail = [why](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    if (chunkSize <= 0 || chunk.cx < 0 || chunk.cy < 0 || chunk.cz < 0 ||
        !grid->contains(chunk.cx * chunkSize, chunk.cy * chunkSize, chunk.cz * chunkSize) ||
        !grid->contains((chunk.cx + 1) * chunkSize - 1, (chunk.cy + 1) * chunkSize - 1, (chunk.cz + 1) * chunkSize - 1))
        return fail("a chunk outside the world");
    const size_t want = size_t(chunkSize) * size_t(chunkSize) * size_t(chunkSize);
    // One byte more than a chunk, so data that unzips to more is caught.
    std::vector<uint8_t> raw(want + 1);
    uLongf size = uLongf(raw.size());
    int rc = uncompress(raw.data(), &size, chunk.zipped.data(), uLong(chunk.zipped.size()));
    // With 16 cells a side, want is 4096 and the buffer 4097: a stream of 4097 bytes still gives
    // Z_OK, and only the size test refuses it.
    if (rc != Z_OK || size != want) return fail("a chunk whose cells do not unzip");
    for (size_t i = 0; i < want; ++i)
        if (!IsBlockKindId(raw[i])) return fail("a chunk with a cell of no block kind");
    size_t i = 0;
    for (int x = chunk.cx * chunkSize; x < (chunk.cx + 1) * chunkSize; ++x)
        for (int y = chunk.cy * chunkSize; y < (chunk.cy + 1) * chunkSize; ++y)
            for (int z = chunk.cz * chunkSize; z < (chunk.cz + 1) * chunkSize; ++z) grid->at(x, y, z) = raw[i++];
    return true;
}

} // namespace net
