#include "ads/HouseAdArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ads/HouseAdContent.h"
#include "art/PixelArt.h"
#include "platform/render/ArtKit.h"

namespace {

using pf::Image;
using pf::kHouseAdPictureSize;
using pixel_art::MakeBlockAtlas;
using pf::Rgba;
using pf::art::Mix;
using pf::art::Noise;
using pf::art::Shade;

constexpr int kSize = kHouseAdPictureSize;

// A vertical gradient, bottom colour at y = 0.
Image Gradient(Rgba bottom, Rgba top) {
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) image.Set(x, y, Mix(bottom, top, float(y) / float(kSize - 1)));
    return image;
}

Rgba TilePixel(const Image& atlasImage, atlas::Tile tile, float u, float v) {
    const int tx = std::clamp(int(u * atlas::kTileSize), 0, atlas::kTileSize - 1);
    const int ty = std::clamp(int(v * atlas::kTileSize), 0, atlas::kTileSize - 1);
    return atlasImage.At(tile.column * atlas::kTileSize + tx, tile.row * atlas::kTileSize + ty);
}

// A grass block seen from above at the 2:1 angle of pixel-art boxes: the top
// rhombus and two side faces, each face a pair of edge vectors from one corner.
Image Cube() {
    Image image = Gradient(Rgba{196, 224, 246, 255}, Rgba{104, 164, 226, 255});
    const Image tiles = MakeBlockAtlas();
    struct Face {
        glm::vec2 corner, across, down;
        atlas::Tile tile;
        float light;
    };
    const Face faces[] = {
        {{32, 58}, {24, -12}, {-24, -12}, atlas::kDirtTop, 1.0f},   // top: u right, v left
        {{8, 46}, {24, -12}, {0, -24}, atlas::kDirtSide, 0.82f},    // left side
        {{32, 34}, {24, 12}, {0, -24}, atlas::kDirtSide, 0.64f},    // right side
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            for (const Face& f : faces) {
                // Solve p = corner + s * across + t * down for s and t.
                const glm::mat2 basis(f.across, f.down);
                const glm::vec2 st = glm::inverse(basis) * (p - f.corner);
                if (st.x < 0.0f || st.x >= 1.0f || st.y < 0.0f || st.y >= 1.0f) continue;
                // Side faces: the grass fringe sits at the top edge (t = 0), the high-v end.
                const bool top = f.tile.column == atlas::kDirtTop.column;
                const Rgba c = top ? TilePixel(tiles, f.tile, st.x, st.y) : TilePixel(tiles, f.tile, st.x, 1.0f - st.y);
                image.Set(x, y, Shade(c, f.light));
                break;
            }
        }
    }
    return image;
}

// Three claw slashes, white-hot in the middle and red at the edges, across a night
// sky with a few stars.
Image Claws() {
    Image image = Gradient(Rgba{64, 22, 40, 255}, Rgba{22, 16, 46, 255});
    for (int y = kSize / 2; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (Noise(x, y, 7) < 0.012f) image.Set(x, y, Rgba{236, 232, 210, 255});
    const glm::vec2 along = glm::normalize(glm::vec2(1.0f, -1.25f));
    const glm::vec2 across(-along.y, along.x);
    constexpr float kLength = 46.0f;
    for (int slash = 0; slash < 3; ++slash) {
        const glm::vec2 start = glm::vec2(15.0f, 53.0f) + across * (float(slash - 1) * 11.0f) - along * 4.0f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - start;
                const float t = glm::dot(d, along) / kLength;
                if (t < 0.0f || t > 1.0f) continue;
                const float width = 0.6f + 3.4f * std::sin(3.14159265f * t);  // tapers to points
                const float dist = std::abs(glm::dot(d, across));
                if (dist < width * 0.45f) image.Set(x, y, Rgba{255, 238, 236, 255});
                else if (dist < width) image.Set(x, y, Rgba{212, 44, 56, 255});
                else if (dist < width + 1.5f) image.Set(x, y, Mix(image.At(x, y), Rgba{150, 30, 44, 255}, 0.6f));
            }
        }
    }
    return image;
}

// The meat item, three times its tile size, with a drop shadow on a warm glow.
Image Meat() {
    Image image(kSize, kSize);
    const Image tiles = MakeBlockAtlas();
    constexpr int kScale = 3;
    constexpr int kOffset = (kSize - atlas::kTileSize * kScale) / 2;
    auto meatAt = [&](int x, int y) {
        const int tx = (x - kOffset) / kScale, ty = (y - kOffset) / kScale;
        if (x < kOffset || y < kOffset || tx >= atlas::kTileSize || ty >= atlas::kTileSize) return Rgba{};
        return tiles.At(atlas::kMeat.column * atlas::kTileSize + tx, atlas::kMeat.row * atlas::kTileSize + ty);
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(kSize * 0.5f)) / (kSize * 0.7f);
            Rgba c = Mix(Rgba{252, 196, 96, 255}, Rgba{196, 104, 48, 255}, std::min(r, 1.0f));
            if (meatAt(x - 3, y + 3).a > 0) c = Shade(c, 0.62f);
            const Rgba meat = meatAt(x, y);
            image.Set(x, y, meat.a > 0 ? Rgba{meat.r, meat.g, meat.b, 255} : c);
        }
    }
    return image;
}

} // namespace

Image MakeHouseAdPicture(HouseAdPicture picture) {
    switch (picture) {
    case HouseAdPicture::Cube: return Cube();
    case HouseAdPicture::Claws: return Claws();
    case HouseAdPicture::Meat: return Meat();
    }
    return Cube();
}
