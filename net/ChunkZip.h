#pragma once
// A chunk's cells as they travel to a joining player: the cube of cells of one chunk
// in the grid's own order (x outermost, then y, then z), zlib level 1. A chunk of
// 16 cells a side is 4 KiB raw and mostly a few hundred bytes zipped.
#include <string>

#include "net/NetProtocol.h"
#include "world/Grid3.h"

namespace net {

ChunkCells ZipChunk(const BlockGrid& grid, int chunkSize, int cx, int cy, int cz);
// Writes the chunk's cells into `grid`. False (grid untouched) with `why` set when the
// chunk lies outside the grid, its data does not unzip to exactly one chunk, or a cell
// holds no block kind's id.
bool UnzipChunk(const ChunkCells& chunk, int chunkSize, BlockGrid* grid, std::string* why);

} // namespace net
