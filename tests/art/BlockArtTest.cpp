// The catalogue and the atlas painter must agree on where each picture sits: a kind
// whose face names a tile the painter left empty, or painted with something else,
// shows up wrong in the world while every catalogue test still passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/PixelArt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "world/G_MapData.h"
#include "world/ItemNiku.h"

namespace {

// What one atlas tile looks like. With no opaque pixel the mean stays at zero, so it says
// something about colour only when opaque is above 0.
struct TileLook {
    int opaque = 0;
    glm::vec3 mean{0.0f};  // of the opaque pixels
};

// The coordinate counts tiles, not pixels: with 16-pixel tiles, (2, 0) covers x 32 to 47 and y 0
// to 15.
TileLook LookAt(const pf::Image& img, glm::vec2 coord) {
    TileLook look;
    for (int y = 0; y < atlas::kTileSize; ++y)
        for (int x = 0; x < atlas::kTileSize; ++x) {
            const pf::Rgba c = img.At(int(coord.x) * atlas::kTileSize + x, int(coord.y) * atlas::kTileSize + y);
            // Pixels that are not fully opaque are left out of the mean as well as the count, so
            // the colour stored under a hole cannot tint the result.
            if (c.a != 255) continue;
            ++look.opaque;
            look.mean += glm::vec3(c.r, c.g, c.b);
        }
    if (look.opaque) look.mean /= float(look.opaque);
    return look;
}

class BlockArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Log::SetEcho(false);
        // The scene builder runs on loading and hands the component out through data, so data is
        // null until LoadScene below.
        engine.RegisterScene("s", [this](pf::Engine& e) { data = e.CreateObject("MapData")->AddComponent<G_MapData>(); });
        engine.LoadScene("s");
    }
    void TearDown() override { pf::Log::SetEcho(true); }
    pf::Engine engine;
    G_MapData* data = nullptr;
    const pf::Image atlasImage = pixel_art::MakeBlockAtlas();
};

TEST_F(BlockArtTest, EveryFaceAndIconOfTheCatalogueIsAPaintedTile) {
    ASSERT_NE(data, nullptr);
    for (const auto& kind : data->_BlockData) {
        if (kind->_id == 0) continue;  // air is never drawn
        SCOPED_TRACE("id " + std::to_string(kind->_id));
        // The cast relies on the six faces being numbered 0 to 5. The limit of 128 is half of a
        // 256-pixel tile, which leaves room for the holes in the leaves.
        for (int f = 0; f < 6; ++f)
            EXPECT_GE(LookAt(atlasImage, data->getTexUv(HOUGAKU(f), kind->_id)).opaque, 128) << "face " << f;
        EXPECT_GE(LookAt(atlasImage, kind->_uv2d).opaque, 128) << "icon";
    }
    // The meat is a sprite with a transparent surround, so a quarter of the tile is enough.
    EXPECT_GE(LookAt(atlasImage, ItemNiku()._uv2d).opaque, 64) << "the meat sprite";
}

TEST_F(BlockArtTest, EachKindsFacesShowWhatItIs) {
    struct Row {
        uint8_t id;
        HOUGAKU face;
        const char* what;
        std::function<bool(glm::vec3)> looks;
    };
    // Each test takes the mean colour in 0 to 255 and compares channels with each other, not with
    // fixed values, so a shade may change as long as the hue holds. Grass, for example, needs
    // green more than 30 above red.
    const Row rows[] = {
        {2, HOUGAKU::North, "grey stone", [](glm::vec3 c) { return glm::abs(c.x - c.z) < 12.0f; }},
        {1, HOUGAKU::Top, "green grass", [](glm::vec3 c) { return c.y > c.x + 30.0f; }},
        {1, HOUGAKU::East, "brown earth", [](glm::vec3 c) { return c.x > c.z + 15.0f; }},
        {4, HOUGAKU::Top, "green leaves", [](glm::vec3 c) { return c.y > c.x && c.y > c.z; }},
        {6, HOUGAKU::South, "blue-grey iron", [](glm::vec3 c) { return c.z > c.x + 10.0f; }},
    };
    for (const Row& r : rows) {
        // The tile is looked up through the catalogue, so a wrong coordinate there fails here just
        // as wrong paint does.
        const TileLook look = LookAt(atlasImage, data->getTexUv(r.face, r.id));
        EXPECT_TRUE(r.looks(look.mean)) << "id " << int(r.id) << " should be " << r.what << ", mean rgb "
                                        << look.mean.x << " " << look.mean.y << " " << look.mean.z;
    }
}

} // namespace
