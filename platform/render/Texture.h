#pragma once
// An RGBA8 texture with nearest-neighbour filtering, so pixel art stays crisp at
// any distance. The pixels live on the CPU as an Image (bottom row first, v = 0 at
// the bottom edge) and go to the GPU lazily on first bind, so textures can be
// made before any window exists.
//
// A clamped texture (a picture drawn whole or in part through a uv rect) goes up
// with its sides rounded up to powers of two, the picture in the corner at v = 0
// and its edge pixels repeated into the rest: a software rasteriser compiles a
// shader variant per kind of texture sampled, and the title's first frame paid for
// one kind per picture. Callers scale their uvs by uvScale.
#include <cstdint>
#include <span>
#include <string>

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include "platform/render/Image.h"

namespace pf {

enum class TextureWrap { Repeat, Clamp };
enum class RowOrder { BottomFirst, TopFirst };

class Texture {
public:
    Texture() = default;
    explicit Texture(Image image, TextureWrap wrap = TextureWrap::Repeat);
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // rgba holds width * height * 4 bytes; rows in the given order. Returns an
    // empty texture when the buffer is too short.
    static Texture FromPixels(int width, int height, std::span<const uint8_t> rgba, RowOrder order,
                              TextureWrap wrap = TextureWrap::Repeat);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    TextureWrap wrap() const { return wrap_; }
    // The share of the GPU copy's width and height the picture fills: (1, 1) but for
    // a clamped picture whose sides are not powers of two.
    glm::vec2 uvScale() const;

    // Uploads when needed and binds to the given unit. Needs a current context.
    bool Bind(int unit);
    // The GL texture name, uploading first when needed, for drawing through another
    // renderer (the GUI). Leaves the texture bound to unit 0; 0 without a context.
    unsigned GlHandle();

private:
    glm::ivec2 GpuSize() const;
    void ReleaseGpu();

    Image image_;
    TextureWrap wrap_ = TextureWrap::Repeat;
    bool dirty_ = true;
    unsigned epoch_ = 0;
    unsigned handle_ = 0;
};

} // namespace pf
