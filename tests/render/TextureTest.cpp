// What a texture puts on the GPU: a clamped picture goes up with power-of-two sides
// (so every picture is sampled the same way), the picture in the corner and its
// edges repeated into the rest; a repeating texture goes up as it is.
#include <epoxy/gl.h>

#include <vector>

#include "platform/render/Texture.h"
#include "tests/render/GlFixture.h"

namespace pf::test {
namespace {

class TextureTest : public GlFixture {};

// Every pixel different, so a misplaced row or column shows.
Image Numbered(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.Set(x, y, Rgba{uint8_t(x), uint8_t(y), uint8_t(x * 7 + y), 255});
    return image;
}

TEST_F(TextureTest, ClampedPicturesGoUpPaddedToPowersOfTwoAndRepeatingOnesAsTheyAre) {
    struct Case {
        TextureWrap wrap;
        int w, h;
        int gpuW, gpuH;
    };
    const Case cases[] = {
        {TextureWrap::Clamp, 320, 180, 512, 256},
        {TextureWrap::Clamp, 5, 3, 8, 4},
        {TextureWrap::Clamp, 64, 64, 64, 64},
        {TextureWrap::Clamp, 1, 1, 1, 1},
        {TextureWrap::Repeat, 5, 3, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) +
                     (c.wrap == TextureWrap::Clamp ? " clamped" : " repeating"));
        const Image picture = Numbered(c.w, c.h);
        Texture texture(picture, c.wrap);
        EXPECT_EQ(texture.uvScale(), glm::vec2(float(c.w) / float(c.gpuW), float(c.h) / float(c.gpuH)));
        ASSERT_NE(texture.GlHandle(), 0u);
        GLint gw = 0, gh = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &gw);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &gh);
        ASSERT_EQ(gw, c.gpuW);
        ASSERT_EQ(gh, c.gpuH);
        std::vector<uint8_t> got(size_t(gw) * size_t(gh) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, got.data());
        int wrong = 0;
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                const uint8_t* p = &got[(size_t(y) * size_t(gw) + size_t(x)) * 4];
                const Rgba want = picture.At(std::min(x, c.w - 1), std::min(y, c.h - 1));
                if (Rgba{p[0], p[1], p[2], p[3]} != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
} // namespace pf::test
