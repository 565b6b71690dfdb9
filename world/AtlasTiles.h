#pragma once
// Where each picture sits in the block atlas, written once: the catalogue's kinds
// take their face tiles from here and the atlas painter (art/PixelArt) paints them
// here.
//
// Block atlas: 256 x 256 pixels, 16 x 16 tiles of 16 x 16. Tile (column c,
// row r) covers u in [c/16, (c+1)/16] and v in [r/16, (r+1)/16], v = 0 being the
// bottom edge, so row 0 is the bottom row of the picture. Inside a tile the top
// of the artwork is at the high-v edge: map a side face's top edge to v1.
#include <glm/glm.hpp>

namespace atlas {
inline constexpr int kTileSize = 16;
inline constexpr int kTilesPerRow = 16;
inline constexpr int kSize = kTileSize * kTilesPerRow;

struct Tile {
    int column;
    int row;
};
inline constexpr Tile kStone{1, 0};
inline constexpr Tile kDirtTop{2, 0};   // grass-covered top
inline constexpr Tile kDirtSide{3, 0};  // earth with a grass fringe along the top
inline constexpr Tile kTrunkSide{5, 0};
inline constexpr Tile kTrunkTop{6, 0};
inline constexpr Tile kLeaves{7, 0};    // has alpha-0 holes: draw alpha-tested
inline constexpr Tile kMeat{8, 0};      // item sprite on transparent
inline constexpr Tile kIron{9, 0};

// The tile as the catalogue holds it: (column, row).
inline glm::vec2 Coord(Tile t) { return glm::vec2(t.column, t.row); }
// uv of the tile's bottom-left (min) and top-right (max) corners.
inline glm::vec2 UvMin(Tile t) { return glm::vec2(t.column, t.row) / float(kTilesPerRow); }
inline glm::vec2 UvMax(Tile t) { return glm::vec2(t.column + 1, t.row + 1) / float(kTilesPerRow); }
} // namespace atlas
