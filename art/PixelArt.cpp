#include "art/PixelArt.h"
#include "platform/render/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pixel_art {

using namespace pf;

namespace {

using art::Clamp8;
using art::Hash;
using art::Mix;
using art::Noise;
using art::Shade;

using atlas::kTileSize;

// A small xorshift for the walks that draw cracks.
struct XorShift {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Unit() { return float(Next() >> 8) / 16777216.0f; }
};

// Picks from a palette by a 0..1 value, darkest first.
template <size_t N>
Rgba Pick(const Rgba (&palette)[N], float t) {
    return palette[std::min(size_t(t * float(N)), N - 1)];
}

// Paints one atlas tile; paint(x, y) gets tile-local pixels, y up from the bottom.
template <typename Paint>
void PaintTile(Image& image, atlas::Tile tile, Paint paint) {
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x)
            image.Set(tile.column * kTileSize + x, tile.row * kTileSize + y, paint(x, y));
}

int Wrap(int v, int n) { return ((v % n) + n) % n; }

// --- stone: rounded cobbles with dark joints ----------------------------------

Rgba Stone(int x, int y) {
    // Jittered 3 x 3 cell centres, wrapped so the tile repeats without seams.
    constexpr int kCells = 3;
    constexpr float kCell = float(kTileSize) / kCells;
    float best = 1e9f, second = 1e9f;
    int bestId = 0;
    glm::vec2 bestOffset(0.0f);
    for (int cy = -1; cy <= kCells; ++cy) {
        for (int cx = -1; cx <= kCells; ++cx) {
            const int id = Wrap(cx, kCells) + Wrap(cy, kCells) * kCells;
            const glm::vec2 centre((cx + 0.15f + 0.7f * Noise(id, 0, 11)) * kCell,
                                   (cy + 0.15f + 0.7f * Noise(id, 1, 11)) * kCell);
            const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - centre;
            const float dist = glm::length(d);
            if (dist < best) {
                second = best;
                best = dist;
                bestId = id;
                bestOffset = d;
            } else if (dist < second) {
                second = dist;
            }
        }
    }
    const Rgba joint{62, 62, 66, 255};
    if (second - best < 0.75f) return Shade(joint, 0.9f + 0.2f * Noise(x, y, 12));
    const float cobble = 0.86f + 0.22f * Noise(bestId, 2, 13);
    // Light from the top-left: the upper-left rim of each cobble catches it.
    const float rim = second - best < 2.2f ? (bestOffset.y - bestOffset.x > 0.0f ? 1.12f : 0.84f) : 1.0f;
    const float speck = Noise(x, y, 14);
    const float grain = speck < 0.1f ? 0.82f : (speck > 0.92f ? 1.12f : 0.95f + 0.1f * Noise(x, y, 15));
    return Shade(Rgba{128, 128, 132, 255}, cobble * rim * grain);
}

// --- grass and earth ------------------------------------------------------------

const Rgba kGrass[] = {{70, 124, 42, 255}, {84, 142, 48, 255}, {96, 158, 56, 255},
                       {108, 170, 62, 255}, {126, 186, 74, 255}};
const Rgba kEarth[] = {{100, 70, 46, 255}, {116, 82, 54, 255}, {128, 92, 62, 255}, {140, 102, 70, 255}};

Rgba GrassTop(int x, int y) {
    // Clumps (a coarse noise) under blades (a fine one) keep it from reading as
    // flat static.
    const float clump = Noise(x / 3, y / 3, 21);
    const float blade = Noise(x, y, 22);
    return Pick(kGrass, std::clamp(0.35f * clump + 0.65f * blade, 0.0f, 0.999f));
}

Rgba Earth(int x, int y) {
    const float n = Noise(x, y, 31);
    if (n < 0.06f) return Rgba{84, 60, 40, 255};     // dark pebble
    if (n > 0.95f) return Rgba{156, 122, 88, 255};   // light grit
    return Pick(kEarth, Noise(x / 2, y / 2, 32) * 0.5f + Noise(x, y, 33) * 0.5f);
}

Rgba DirtSide(int x, int y) {
    // The fringe hangs 2 to 4 pixels down from the top edge, column by column,
    // with a darker tip where the grass meets the earth.
    const int hang = 2 + int(Hash(uint32_t(x), 0, 34) % 3);
    const int fromTop = kTileSize - 1 - y;
    if (fromTop < hang - 1) return GrassTop(x, y);
    if (fromTop == hang - 1) return Shade(GrassTop(x, y), 0.78f);
    if (fromTop == hang) return Shade(Earth(x, y), 0.8f);  // the shadow under the grass
    return Earth(x, y);
}

// --- wood -------------------------------------------------------------------------

Rgba TrunkSide(int x, int y) {
    // Vertical ridges of bark with dark furrows that wander a pixel left or right
    // every few rows.
    const int shift = int(Hash(uint32_t(y / 4), 0, 41) % 3) - 1;
    const int column = Wrap(x + (Hash(uint32_t(x), 1, 41) % 2 ? shift : 0), kTileSize);
    const bool furrow = column % 4 == 0 || (column % 4 == 2 && Noise(column, y / 3, 42) < 0.35f);
    const Rgba bark{104, 78, 48, 255};
    if (furrow) return Shade(bark, 0.6f + 0.08f * Noise(x, y, 43));
    const float ridge = 0.9f + 0.18f * Noise(column, 0, 44);
    return Shade(bark, ridge * (0.92f + 0.14f * Noise(x, y, 45)));
}

Rgba TrunkTop(int x, int y) {
    const float dx = x - 7.5f, dy = y - 7.5f;
    // Between round and square, as growth rings look on a pixel grid.
    const float r = 0.55f * std::max(std::abs(dx), std::abs(dy)) + 0.45f * std::sqrt(dx * dx + dy * dy);
    if (r > 6.6f) return TrunkSide(x, y);  // bark all round the cut
    const Rgba wood{186, 150, 96, 255};
    const Rgba ring{150, 114, 68, 255};
    const float jitter = 0.4f * Noise(x, y, 51);
    if (r < 1.0f) return Shade(ring, 0.95f);
    return int(r + jitter) % 2 == 0 ? Shade(ring, 0.96f + 0.08f * Noise(x, y, 52))
                                    : Shade(wood, 0.95f + 0.1f * Noise(x, y, 53));
}

// --- leaves -----------------------------------------------------------------------

Rgba Leaves(int x, int y) {
    const float hole = Noise(x, y, 61);
    // Holes cluster a little: a neighbour's hole makes this one likelier.
    const float near = Noise(x / 2, y / 2, 62);
    if (hole < 0.09f || (near < 0.12f && hole < 0.35f)) return Rgba{0, 0, 0, 0};
    const Rgba leaf[] = {{40, 92, 30, 255}, {52, 110, 36, 255}, {64, 128, 42, 255}, {80, 146, 52, 255}};
    const float light = 0.5f * Noise(x / 2, y / 2, 63) + 0.5f * Noise(x, y, 64);
    // A touch brighter towards the top, as if lit from above.
    return Pick(leaf, std::clamp(light + (y - 8) * 0.02f, 0.0f, 0.999f));
}

// --- meat -------------------------------------------------------------------------

Rgba Meat(int x, int y) {
    // A steak: a tilted oval of red flesh with a cream fat rim along its top,
    // a marbling streak and a dark outline, on transparent.
    const float cx = x + 0.5f - 8.0f, cy = y + 0.5f - 7.8f;
    const float c = std::cos(0.4f), s = std::sin(0.4f);
    const float u = (cx * c + cy * s) / 7.2f, v = (-cx * s + cy * c) / 5.4f;
    // A dent in the lower edge makes it a cut of meat rather than an egg.
    const float dent = v < 0.0f ? 0.35f * std::exp(-(u + 0.1f) * (u + 0.1f) * 10.0f) : 0.0f;
    const float e = u * u + v * v + dent;
    if (e > 1.0f) return Rgba{0, 0, 0, 0};
    if (e > 0.78f) return Rgba{92, 22, 24, 255};  // outline
    if (v > 0.38f && e > 0.36f) {                   // fat rim
        return Mix(Rgba{240, 220, 190, 255}, Rgba{218, 186, 156, 255}, Noise(x, y, 71));
    }
    const float streak = std::abs(v + 0.22f * std::sin(u * 5.0f + 0.6f) + 0.05f);
    if (streak < 0.085f && std::abs(u) < 0.7f) return Rgba{232, 156, 156, 255};  // marbling
    const Rgba flesh = Mix(Rgba{178, 38, 42, 255}, Rgba{204, 60, 60, 255}, Noise(x, y, 72));
    if (u < -0.3f && v > 0.05f && v < 0.3f) return Shade(flesh, 1.2f);  // shine
    return v < -0.4f ? Shade(flesh, 0.82f) : flesh;
}

// --- iron -------------------------------------------------------------------------

Rgba Iron(int x, int y) {
    // Two bolted plates, one above the other, with bevelled edges lit from the
    // top-left and a rivet near each corner.
    const int px = x, py = y % 8;
    const Rgba plate{138, 150, 170, 255};
    const float grain = 0.96f + 0.06f * Noise(x, y, 81);
    if (px == 0 || py == 7) return Shade(Rgba{190, 200, 216, 255}, grain);  // lit left and top edge
    if (px == 15 || py == 0) return Shade(Rgba{78, 86, 104, 255}, grain);   // shadowed right and bottom
    const bool rivetX = px == 2 || px == 13, rivetY = py == 2 || py == 5;
    if (rivetX && rivetY) return Rgba{220, 228, 238, 255};
    if ((px == 3 || px == 14) && (py == 1 || py == 4)) return Shade(plate, 0.68f);  // rivet shadow
    // A soft sheen across each plate keeps the flat metal from looking dead.
    const float sheen = 1.0f + 0.06f * std::sin(float(px - py) * 0.45f);
    return Shade(plate, grain * sheen);
}

} // namespace

Image MakeBlockAtlas() {
    Image image(atlas::kSize, atlas::kSize, Rgba{0, 0, 0, 0});
    PaintTile(image, atlas::kStone, Stone);
    PaintTile(image, atlas::kDirtTop, GrassTop);
    PaintTile(image, atlas::kDirtSide, DirtSide);
    PaintTile(image, atlas::kTrunkSide, TrunkSide);
    PaintTile(image, atlas::kTrunkTop, TrunkTop);
    PaintTile(image, atlas::kLeaves, Leaves);
    PaintTile(image, atlas::kMeat, Meat);
    PaintTile(image, atlas::kIron, Iron);
    return image;
}

Image MakeWallTexture() {
    // Running bond: 16 x 8 bricks, every other course shifted by half a brick.
    constexpr int kSize = 32, kBrickW = 16, kBrickH = 8;
    Image image(kSize, kSize);
    const Rgba mortar{34, 32, 40, 255};
    const Rgba brick{72, 64, 82, 255};
    for (int y = 0; y < kSize; ++y) {
        const int course = y / kBrickH;
        const int by = y % kBrickH;
        for (int x = 0; x < kSize; ++x) {
            const int sx = (x + (course % 2) * (kBrickW / 2)) % kSize;
            const int bx = sx % kBrickW;
            if (by == 0 || bx == 0) {
                image.Set(x, y, Shade(mortar, 0.9f + 0.2f * Noise(x, y, 91)));
                continue;
            }
            const int id = sx / kBrickW + course * 2;
            float f = 0.85f + 0.25f * Noise(id, 0, 92);
            if (by == kBrickH - 1) f *= 1.18f;  // top edge catches the light
            if (by == 1) f *= 0.82f;
            f *= 0.93f + 0.14f * Noise(x, y, 93);
            image.Set(x, y, Shade(brick, f));
        }
    }
    return image;
}

std::array<Image, 3> MakeCrackTextures() {
    // Cracks run out from one impact point. Every strand has its own fixed seed
    // and only grows longer with each stage, so a later stage keeps every crack
    // of the one before; the last stage also forks some strands.
    constexpr int kStrandsAt[3] = {2, 4, 6};
    constexpr int kLengthAt[3] = {5, 7, 9};
    const Rgba crack{22, 18, 16, 230};
    const Rgba shadow{0, 0, 0, 70};
    std::array<Image, 3> stages;
    for (int stage = 0; stage < 3; ++stage) {
        Image image(kTileSize, kTileSize, Rgba{0, 0, 0, 0});
        const auto walk = [&](glm::vec2 p, float angle, int length, uint32_t seed) {
            XorShift rng{seed};
            std::vector<glm::vec2> path;
            for (int step = 0; step < length; ++step) {
                const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
                if (x < 0 || y < 0 || x >= kTileSize || y >= kTileSize) break;
                image.Set(x, y, crack);
                path.push_back(p);
                angle += (rng.Unit() - 0.5f) * 0.8f;
                p += glm::vec2(std::cos(angle), std::sin(angle));
            }
            return path;
        };
        const glm::vec2 impact(7.5f, 8.5f);
        for (int strand = 0; strand < kStrandsAt[stage]; ++strand) {
            const uint32_t seed = 0x9e3779b9u + uint32_t(strand) * 0x85ebca6bu;
            const float angle = float(strand) * 2.39996f + 0.4f;  // golden angle keeps strands apart
            const auto path = walk(impact, angle, kLengthAt[stage] + int(seed % 3) - 1, seed);
            if (stage == 2 && strand % 2 == 0 && path.size() > 4)
                walk(path[3], angle + (strand % 4 == 0 ? 1.1f : -1.1f), 4, seed ^ 0x5bd1e995u);
        }
        // A faint shadow below and right of each crack pixel gives it depth.
        for (int y = kTileSize - 1; y >= 0; --y)
            for (int x = 0; x < kTileSize; ++x) {
                if (image.At(x, y).a != crack.a) continue;
                if (x + 1 < kTileSize && image.At(x + 1, y).a == 0) image.Set(x + 1, y, shadow);
                if (y > 0 && image.At(x, y - 1).a == 0) image.Set(x, y - 1, shadow);
            }
        stages[size_t(stage)] = std::move(image);
    }
    return stages;
}

} // namespace pixel_art
