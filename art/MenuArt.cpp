#include "art/MenuArt.h"
#include "platform/render/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace menu_art {

namespace {

using pf::art::Clamp8;
using pf::art::Hash;
using pf::art::Noise;
using pf::art::Shade;

using pf::Image;
using pf::Rgba;

constexpr int kBlock = 10;  // one world cube, in picture pixels
constexpr float kPi = 3.14159265f;

// --- fixed-seed noise ---------------------------------------------------------

Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t), 255};
}

// --- a picture and its brushes (x right, y up from the bottom row) -------------

class Canvas {
public:
    Canvas(int width = kWidth, int height = kHeight, Rgba ground = Rgba{0, 0, 0, 255}) : image_(width, height, ground) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < image_.width() && y < image_.height(); }
    Rgba At(int x, int y) const { return image_.At(x, y); }
    void Put(int x, int y, Rgba c) {
        if (Inside(x, y)) image_.Set(x, y, Rgba{c.r, c.g, c.b, 255});
    }
    void Blend(int x, int y, Rgba c, float amount) {
        if (Inside(x, y)) Put(x, y, Mix(At(x, y), c, amount));
    }
    void Rect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Put(x, y, c);
    }
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
        for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y) {
            for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
                const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f) Put(x, y, c);
            }
        }
    }
    // A soft light: blends toward `c`, strongest in the middle.
    void Glow(float cx, float cy, float radius, Rgba c, float strength) {
        for (int y = int(cy - radius); y <= int(cy + radius); ++y) {
            for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
                if (d < 1.0f) Blend(x, y, c, strength * (1.0f - d) * (1.0f - d));
            }
        }
    }
    // A stroke of round dabs from a to b, its width going from w0 to w1.
    void Stroke(glm::vec2 a, glm::vec2 b, float w0, float w1, Rgba c) {
        const int steps = std::max(1, int(glm::length(b - a) * 2.0f));
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            const glm::vec2 p = a + (b - a) * t;
            const float r = (w0 + (w1 - w0) * t) * 0.5f;
            Ellipse(p.x, p.y, std::max(r, 0.5f), std::max(r, 0.5f), c);
        }
    }

    Image Take() { return std::move(image_); }

private:
    Image image_;
};

// --- sky ---------------------------------------------------------------------------

// Top colour down to horizon colour at y = horizon, with a faint dither.
void Sky(Canvas& c, Rgba top, Rgba horizon, int horizonY, uint32_t seed) {
    for (int y = 0; y < kHeight; ++y) {
        const float t = std::clamp(float(y - horizonY) / float(kHeight - horizonY), 0.0f, 1.0f);
        for (int x = 0; x < kWidth; ++x) {
            const float dither = (Noise(x, y, seed) - 0.5f) * 0.06f;
            c.Put(x, y, Mix(horizon, top, t + dither));
        }
    }
}

void Stars(Canvas& c, int fromY, uint32_t seed, float density) {
    for (int y = fromY; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float n = Noise(x, y, seed);
            if (n < density) c.Blend(x, y, Rgba{255, 250, 230, 255}, 0.5f + n / density * 0.5f);
        }
    }
}

// --- the block world ------------------------------------------------------------------

enum class Cube { Grass, Dirt, Stone, Trunk, Leaves, ShrineStone };

Rgba CubeColor(Cube kind) {
    switch (kind) {
    case Cube::Grass: return {96, 158, 56, 255};
    case Cube::Dirt: return {122, 86, 58, 255};
    case Cube::Stone: return {124, 124, 128, 255};
    case Cube::Trunk: return {104, 76, 46, 255};
    case Cube::Leaves: return {58, 122, 48, 255};
    case Cube::ShrineStone: return {178, 170, 150, 255};
    }
    return {};
}

// One cube seen from the side, its bottom-left corner at (x0, y0), `light` its
// overall brightness (distance, time of day).
void PaintCube(Canvas& c, int x0, int y0, int size, Cube kind, float light, uint32_t seed) {
    const Rgba base = CubeColor(kind);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba col = Shade(base, 0.88f + 0.24f * Noise(x0 + x, y0 + y, seed));
            if (kind == Cube::Grass && y < size - 3) {
                // The earth under the grass fringe, which hangs down unevenly.
                const bool fringe = y >= size - 5 && Noise(x0 + x, 7, seed + 1) > 0.5f;
                if (!fringe) col = Shade(CubeColor(Cube::Dirt), 0.88f + 0.24f * Noise(x0 + x, y0 + y, seed + 2));
            }
            if (kind == Cube::Leaves && Noise(x0 + x, y0 + y, seed + 3) < 0.18f) col = Shade(base, 0.6f);
            if (kind == Cube::Trunk && (x == size / 3 || x == 2 * size / 3)) col = Shade(base, 0.75f);
            // Light from the top left: lit top and left edges, dark bottom and right ones.
            if (y == size - 1 || x == 0) col = Shade(col, 1.18f);
            if (y == 0 || x == size - 1) col = Shade(col, 0.62f);
            c.Put(x0 + x, y0 + y, Shade(col, light));
        }
    }
}

// Ground column heights in cubes, one per column of cubes.
int GroundHeight(int column, float base, float amplitude, uint32_t seed) {
    const float wave = std::sin(float(column) * 0.55f + float(seed % 7)) + 0.6f * std::sin(float(column) * 1.3f + 1.0f);
    return std::max(1, int(std::lround(base + amplitude * wave * 0.5f + (Noise(column, 0, seed) - 0.5f))));
}

struct Ground {
    float base = 5.0f;       // cubes
    float amplitude = 2.0f;  // cubes
    float light = 1.0f;
    int size = kBlock;
    int offsetY = 0;         // pixels; a far range sits higher up
    uint32_t seed = 1;
    bool trees = true;
};

// A row of block columns across the whole picture, grass on top, a little earth,
// stone below, trees here and there. Returns the top (in pixels) of every column.
std::vector<int> PaintGround(Canvas& c, const Ground& g) {
    std::vector<int> tops;
    const int columns = kWidth / g.size + 1;
    for (int col = 0; col < columns; ++col) {
        const int h = GroundHeight(col, g.base, g.amplitude, g.seed);
        for (int row = 0; row < h; ++row) {
            const Cube kind = row == h - 1 ? Cube::Grass : (row >= h - 3 ? Cube::Dirt : Cube::Stone);
            PaintCube(c, col * g.size, g.offsetY + row * g.size, g.size, kind, g.light, g.seed + 10);
        }
        int top = g.offsetY + h * g.size;
        if (g.trees && Noise(col, 1, g.seed) < 0.16f && col > 0 && col < columns - 2) {
            for (int t = 0; t < 3; ++t) PaintCube(c, col * g.size, top + t * g.size, g.size, Cube::Trunk, g.light, g.seed + 11);
            for (int ly = 3; ly < 5; ++ly)
                for (int lx = -1; lx <= 1; ++lx)
                    PaintCube(c, (col + lx) * g.size, top + ly * g.size, g.size, Cube::Leaves, g.light, g.seed + 12);
            PaintCube(c, col * g.size, top + 5 * g.size, g.size, Cube::Leaves, g.light, g.seed + 12);
        }
        tops.push_back(top);
    }
    return tops;
}

// --- the creature -----------------------------------------------------------------------

const Rgba kFur{115, 77, 46, 255};
const Rgba kBelly{170, 128, 86, 255};
const Rgba kBone{237, 230, 204, 255};
const Rgba kEye{250, 214, 72, 255};
const Rgba kInk{28, 22, 20, 255};

// A pixel "Z", 5 x 5, its bottom-left at (x, y).
void PaintZ(Canvas& c, int x, int y, int scale, Rgba col) {
    static const char* kRows[5] = {"#####", "...#.", "..#..", ".#...", "#####"};
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 5; ++k)
            if (kRows[r][k] == '#') c.Rect(x + k * scale, y + (4 - r) * scale, x + (k + 1) * scale, y + (5 - r) * scale, col);
}

// Curled up asleep on the ground at (x, y): a round back, the tail around the
// front, eyes shut.
void PaintSleeper(Canvas& c, float x, float y, float light) {
    c.Ellipse(x, y + 12, 26, 13, Shade(kFur, light));
    c.Ellipse(x + 4, y + 16, 18, 8, Shade(kFur, light * 1.1f));  // the back catches the moon
    c.Ellipse(x - 18, y + 10, 11, 9, Shade(kFur, light));        // the head, tucked in
    c.Stroke({x - 26, y + 17}, {x - 22, y + 24}, 5, 1, Shade(kFur, light));  // an ear
    c.Stroke({x - 20, y + 9}, {x - 14, y + 9}, 1.5f, 1.5f, kInk);          // a shut eye
    c.Stroke({x + 24, y + 6}, {x - 6, y + 1}, 7, 4, Shade(kBelly, light));  // the tail around
}

// Standing, facing right, feet on y; `awake` opens the eyes and raises the claws.
void PaintStander(Canvas& c, float x, float y, float scale, bool awake, float light) {
    const float s = scale;
    c.Ellipse(x, y + 22 * s, 14 * s, 18 * s, Shade(kFur, light));
    c.Ellipse(x + 3 * s, y + 18 * s, 8 * s, 11 * s, Shade(kBelly, light));
    c.Ellipse(x + 4 * s, y + 44 * s, 12 * s, 10 * s, Shade(kFur, light));  // the head
    c.Stroke({x - 4 * s, y + 50 * s}, {x - 7 * s, y + 60 * s}, 6 * s, 1, Shade(kFur, light));
    c.Stroke({x + 10 * s, y + 51 * s}, {x + 13 * s, y + 60 * s}, 6 * s, 1, Shade(kFur, light));
    c.Rect(int(x - 9 * s), int(y), int(x - 3 * s), int(y + 6 * s), Shade(kFur, light * 0.8f));
    c.Rect(int(x + 4 * s), int(y), int(x + 10 * s), int(y + 6 * s), Shade(kFur, light * 0.8f));
    if (awake) {
        c.Ellipse(x + 1 * s, y + 46 * s, 2.2f * s, 2.6f * s, kEye);
        c.Ellipse(x + 9 * s, y + 46 * s, 2.2f * s, 2.6f * s, kEye);
        c.Put(int(x + 1 * s), int(y + 46 * s), kInk);
        c.Put(int(x + 9 * s), int(y + 46 * s), kInk);
        // One paw up, three claws out.
        c.Stroke({x + 12 * s, y + 24 * s}, {x + 22 * s, y + 32 * s}, 6 * s, 5 * s, Shade(kFur, light));
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 root(x + 22 * s + float(k) * 2.0f * s, y + 33 * s - float(k) * 2.0f * s);
            c.Stroke(root, root + glm::vec2(5 * s, 6 * s), 2 * s, 0.6f, kBone);
        }
    } else {
        c.Stroke({x - 1 * s, y + 46 * s}, {x + 3 * s, y + 46 * s}, 1, 1, kInk);
        c.Stroke({x + 7 * s, y + 46 * s}, {x + 11 * s, y + 46 * s}, 1, 1, kInk);
    }
}

// One claw, a tapering crescent from `root` curving by `bend` degrees.
void PaintClaw(Canvas& c, glm::vec2 root, float length, float width, float angleDeg, float bendDeg) {
    glm::vec2 p = root;
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const float t = float(i) / float(steps);
        const float a = (angleDeg + bendDeg * t) * kPi / 180.0f;
        const glm::vec2 next = p + glm::vec2(std::cos(a), std::sin(a)) * (length / float(steps));
        const float w = width * (1.0f - t) + 0.8f;
        c.Stroke(p, next, w, w, Shade(kBone, 0.82f + 0.25f * t));
        // The lit edge along the outside of the curve.
        c.Put(int(p.x - std::sin(a) * w * 0.4f), int(p.y + std::cos(a) * w * 0.4f), Rgba{255, 252, 240, 255});
        p = next;
    }
}

// Three parallel gashes from `from` along `dir`.
void PaintSlashes(Canvas& c, glm::vec2 from, glm::vec2 dir, float length, float gap, float width, Rgba deep, Rgba rim) {
    const glm::vec2 d = glm::normalize(dir);
    const glm::vec2 side(-d.y, d.x);
    for (int k = 0; k < 3; ++k) {
        const glm::vec2 a = from + side * (gap * float(k - 1)) + d * (float(k == 1) * -gap * 0.4f);
        const glm::vec2 b = a + d * length;
        c.Stroke(a + side * 1.5f, b + side * 1.5f, width * 0.4f, 0.5f, rim);
        c.Stroke(a, b, width, 0.5f, deep);
    }
}

// --- the shrine --------------------------------------------------------------------------

// A small stepped shrine of pale stone with a dark doorway and a roof, standing
// on y, centred on x, `size` pixels to a cube.
void PaintShrine(Canvas& c, int x, int y, int size, float light) {
    for (int step = 0; step < 3; ++step) {
        const int half = 3 - step;
        for (int k = -half; k < half; ++k)
            PaintCube(c, x + k * size, y + step * size, size, Cube::ShrineStone, light * (1.0f - 0.05f * step), 71);
    }
    const int top = y + 3 * size;
    // Two pillars, a lintel, a roof of darker stone.
    for (int row = 0; row < 2; ++row) {
        PaintCube(c, x - 2 * size, top + row * size, size, Cube::ShrineStone, light, 72);
        PaintCube(c, x + size, top + row * size, size, Cube::ShrineStone, light, 72);
    }
    c.Rect(x - size, top, x + size, top + 2 * size, Shade(Rgba{40, 30, 34, 255}, light));
    for (int k = -3; k < 3; ++k) PaintCube(c, x + k * size, top + 2 * size, size, Cube::Stone, light * 0.8f, 73);
    for (int k = -2; k < 2; ++k) PaintCube(c, x + k * size, top + 3 * size, size, Cube::Stone, light * 0.7f, 74);
}

// --- the pictures ------------------------------------------------------------------------

Image Asleep() {
    Canvas c;
    Sky(c, Rgba{10, 14, 40, 255}, Rgba{36, 46, 88, 255}, 60, 101);
    Stars(c, 90, 102, 0.012f);
    c.Ellipse(262, 148, 12, 12, Rgba{236, 232, 210, 255});  // the moon
    c.Ellipse(267, 151, 10, 10, Rgba{20, 26, 58, 255});     // ... a crescent
    Ground distant{.base = 8.0f, .amplitude = 3.0f, .light = 0.35f, .size = 6, .seed = 103, .trees = false};
    PaintGround(c, distant);
    Ground front{.base = 4.0f, .amplitude = 1.5f, .light = 0.55f, .seed = 104};
    std::vector<int> tops = PaintGround(c, front);
    const int ground = tops[16];
    PaintSleeper(c, 165, float(ground), 0.6f);
    PaintZ(c, 190, ground + 30, 2, Rgba{220, 226, 255, 255});
    PaintZ(c, 204, ground + 44, 3, Rgba{220, 226, 255, 255});
    return c.Take();
}

Image Waking() {
    Canvas c;
    Sky(c, Rgba{110, 160, 220, 255}, Rgba{250, 196, 140, 255}, 50, 111);
    c.Glow(60, 62, 70, Rgba{255, 236, 170, 255}, 0.8f);  // the sun comes up behind the hills
    c.Ellipse(60, 62, 11, 11, Rgba{255, 244, 200, 255});
    Ground distant{.base = 8.0f, .amplitude = 3.0f, .light = 0.6f, .size = 6, .seed = 113, .trees = false};
    PaintGround(c, distant);
    Ground front{.base = 4.0f, .amplitude = 1.5f, .light = 0.95f, .seed = 104};  // the same hollow as the night
    std::vector<int> tops = PaintGround(c, front);
    PaintStander(c, 165, float(tops[16]), 1.0f, true, 1.0f);
    return c.Take();
}

Image Claws() {
    Canvas c;
    // A wall of stone cubes up close, three fresh gashes across it.
    for (int y = 0; y < kHeight; y += 20)
        for (int x = 0; x < kWidth; x += 20) PaintCube(c, x, y, 20, Cube::Stone, 0.8f, 121);
    PaintSlashes(c, {40, 150}, {1.0f, -0.8f}, 150, 16, 6, Rgba{36, 34, 38, 255}, Rgba{200, 200, 206, 255});
    // The paw comes in from the bottom right.
    c.Ellipse(250, 30, 70, 52, kFur);
    c.Ellipse(238, 46, 46, 26, Shade(kFur, 1.15f));
    for (int k = 0; k < 3; ++k) c.Ellipse(196 + float(k) * 26, 70 + float(k) * 6, 14, 11, Shade(kFur, 1.05f));
    for (int k = 0; k < 3; ++k) PaintClaw(c, {192 + float(k) * 26, 78 + float(k) * 6}, 58, 9, 112 - float(k) * 10, -70);
    return c.Take();
}

Image Shrine() {
    Canvas c;
    Sky(c, Rgba{64, 70, 130, 255}, Rgba{236, 150, 110, 255}, 40, 131);
    Stars(c, 140, 132, 0.004f);
    // A far hill with the shrine on it, a warm glow about it.
    Ground distant{.base = 12.0f, .amplitude = 3.0f, .light = 0.45f, .size = 5, .seed = 133, .trees = false};
    std::vector<int> farTops = PaintGround(c, distant);
    const int hill = farTops[50];
    c.Glow(252, float(hill + 14), 40, Rgba{255, 220, 150, 255}, 0.7f);
    PaintShrine(c, 252, hill, 4, 0.75f);
    Ground front{.base = 3.0f, .amplitude = 1.0f, .light = 0.7f, .seed = 134};
    std::vector<int> tops = PaintGround(c, front);
    // The creature from behind, looking toward it.
    const float x = 80, y = float(tops[8]);
    c.Ellipse(x, y + 22, 14, 18, Shade(kFur, 0.55f));
    c.Ellipse(x, y + 43, 12, 10, Shade(kFur, 0.55f));
    c.Stroke({x - 7, y + 49}, {x - 9, y + 59}, 6, 1, Shade(kFur, 0.55f));
    c.Stroke({x + 7, y + 49}, {x + 9, y + 59}, 6, 1, Shade(kFur, 0.55f));
    return c.Take();
}

} // namespace

Image MakeTitlePicture() {
    Canvas c;
    Sky(c, Rgba{30, 26, 70, 255}, Rgba{214, 110, 80, 255}, 40, 1);
    Stars(c, 130, 2, 0.008f);
    Ground distant{.base = 9.0f, .amplitude = 3.0f, .light = 0.4f, .size = 6, .seed = 3, .trees = false};
    PaintGround(c, distant);
    Ground front{.base = 4.0f, .amplitude = 2.0f, .light = 0.8f, .seed = 4};
    PaintGround(c, front);
    // The claw marks torn through the sky in the top right corner, clear of the
    // middle where the title and the menu's buttons go: painted over them, their
    // near-black gashes ran across the logo and Start as dark streaks.
    PaintSlashes(c, {244, 168}, {0.55f, -1.0f}, 52, 12, 5, Rgba{16, 10, 18, 255}, Rgba{255, 214, 160, 255});
    return c.Take();
}

std::vector<Image> MakeStoryPictures() {
    std::vector<Image> pages;
    pages.push_back(Asleep());
    pages.push_back(Waking());
    pages.push_back(Claws());
    pages.push_back(Shrine());
    return pages;
}

Image MakeAreaMapPicture() {
    Canvas c;
    // Grass seen from above, in cubes.
    for (int y = 0; y < kHeight; y += kBlock)
        for (int x = 0; x < kWidth; x += kBlock)
            c.Rect(x, y, x + kBlock, y + kBlock, Shade(CubeColor(Cube::Grass), 0.85f + 0.2f * Noise(x, y, 201)));
    // A river from the top left down to the bottom right.
    for (int x = 0; x < kWidth; ++x) {
        const float mid = 150.0f - float(x) * 0.45f + 8.0f * std::sin(float(x) * 0.05f);
        for (int y = int(mid) - 5; y < int(mid) + 5; ++y)
            c.Put(x, y, Mix(Rgba{54, 96, 170, 255}, Rgba{90, 140, 210, 255}, Noise(x, y, 202)));
    }
    // Area B: forest, area C: bare stone, area A stays open grass.
    for (int y = 100; y < 160; y += kBlock)
        for (int x = 120; x < 200; x += kBlock)
            if (Noise(x, y, 203) < 0.7f) c.Ellipse(x + 5.0f, y + 5.0f, 5.5f, 5.5f, Shade(CubeColor(Cube::Leaves), 0.7f + 0.3f * Noise(x, y, 204)));
    for (int y = 30; y < 100; y += kBlock)
        for (int x = 215; x < 290; x += kBlock)
            c.Rect(x, y, x + kBlock, y + kBlock, Shade(CubeColor(Cube::Stone), 0.8f + 0.3f * Noise(x, y, 205)));
    // Paths of earth between the areas.
    const glm::vec2 a = kAreaCentres[0], b = kAreaCentres[1], cc = kAreaCentres[2];
    c.Stroke(a, b, 5, 5, CubeColor(Cube::Dirt));
    c.Stroke(b, cc, 5, 5, CubeColor(Cube::Dirt));
    // The shrine, a pale square in the stone country.
    c.Rect(262, 74, 276, 88, CubeColor(Cube::ShrineStone));
    c.Rect(266, 78, 272, 84, Rgba{40, 30, 34, 255});
    return c.Take();
}

Image MakeEndingPicture() {
    Canvas c;
    Sky(c, Rgba{120, 170, 230, 255}, Rgba{255, 210, 140, 255}, 40, 301);
    c.Glow(160, 70, 120, Rgba{255, 240, 190, 255}, 0.75f);
    Ground front{.base = 4.0f, .amplitude = 1.0f, .light = 1.0f, .seed = 302};
    std::vector<int> tops = PaintGround(c, front);
    const int ground = tops[16];
    PaintShrine(c, 160, ground, 8, 1.0f);
    PaintStander(c, 228, float(ground), 0.9f, true, 1.0f);
    return c.Take();
}

pf::Image MakeIconPicture(int size) {
    Canvas c(kIconGrid, kIconGrid, Rgba{});
    // A dark rim keeps the cube clear on light and dark panels alike.
    c.Rect(2, 2, kIconGrid - 2, kIconGrid - 2, Rgba{28, 22, 20, 255});
    PaintCube(c, 3, 3, kIconGrid - 6, Cube::Grass, 1.0f, 401);
    PaintSlashes(c, {10, 24}, {1.0f, -1.1f}, 16, 5, 3, Rgba{24, 14, 16, 255}, Rgba{255, 214, 160, 255});
    const Image grid = c.Take();
    const int scale = std::max(1, size / kIconGrid);
    Image icon(kIconGrid * scale, kIconGrid * scale);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) icon.Set(x, y, grid.At(x / scale, y / scale));
    return icon;
}

} // namespace menu_art
