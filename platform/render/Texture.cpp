/*
 * Keeps a picture in memory and copies it to the GPU only when it is bound, so making or moving a
 * texture uploads nothing. Bind creates the GL texture on first use and uploads while the dirty
 * flag is set. The handle is paired with the epoch of the context it was made in, and under
 * another epoch it is forgotten and made anew from the kept picture. Clamped pictures are padded
 * to power-of-two sides, and uvScale gives the share of the texture they cover.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <utility>

#include <epoxy/gl.h>

#include "platform/render/GlContext.h"

namespace pf {

namespace {

// Rounds up: 48 gives 64, 64 stays 64, and anything below 2 gives 1.
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// The picture in the bottom-left corner of a gpu-sized one, its last column and
// row repeated out to the edges, so a coordinate rounded past the picture still
// reads what clamping at its edge would have.
std::vector<uint8_t> Padded(const Image& image, glm::ivec2 gpu) {
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> out(size_t(gpu.x) * size_t(gpu.y) * 4);
    const uint8_t* src = image.bytes().data();
    for (int y = 0; y < gpu.y; ++y) {
        // For a 48 x 20 picture in 64 x 32, rows 20 to 31 copy row 19 and columns 48 to 63 copy
        // column 47. Width and height must be at least 1, which Bind ensures by turning empty
        // images away.
        const uint8_t* row = src + size_t(std::min(y, h - 1)) * size_t(w) * 4;
        uint8_t* dst = out.data() + size_t(y) * size_t(gpu.x) * 4;
        std::memcpy(dst, row, size_t(w) * 4);
        for (int x = w; x < gpu.x; ++x) std::memcpy(dst + size_t(x) * 4, row + size_t(w - 1) * 4, 4);
    }
    return out;
}

} // namespace

Texture::Texture(Image image, TextureWrap wrap) : image_(std::move(image)), wrap_(wrap) {}

Texture::~Texture() { ReleaseGpu(); }

Texture::Texture(Texture&& other) noexcept
    : image_(std::move(other.image_)),
      wrap_(other.wrap_),
      dirty_(other.dirty_),
      epoch_(std::exchange(other.epoch_, 0u)),
      handle_(std::exchange(other.handle_, 0u)) {
    other.image_ = Image{};
    other.dirty_ = true;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this == &other) return *this;
    // Frees the old GL texture while its handle is still known; the self-assignment test must come
    // first, or the picture would be lost.
    ReleaseGpu();
    image_ = std::move(other.image_);
    other.image_ = Image{};
    wrap_ = other.wrap_;
    dirty_ = other.dirty_;
    other.dirty_ = true;
    epoch_ = std::exchange(other.epoch_, 0u);
    handle_ = std::exchange(other.handle_, 0u);
    return *this;
}

Texture Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba, RowOrder order,
                            TextureWrap wrap) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return Texture{};
    Image image(width, height);
    std::memcpy(image.bytes().data(), rgba.data(), image.bytes().size());
    if (order == RowOrder::TopFirst) image.FlipRows();
    return Texture(std::move(image), wrap);
}

bool Texture::Bind(int unit) {
    const unsigned epoch = GlContext::CurrentEpoch();
    if (epoch == 0 || image_.empty()) return false;
    // A texture never bound has epoch 0, so it takes this path too.
    if (epoch_ != epoch) {
        handle_ = 0;  // died with its context
        dirty_ = true;
    }
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (handle_ == 0) {
        glGenTextures(1, &handle_);
        epoch_ = epoch;
        glBindTexture(GL_TEXTURE_2D, handle_);
        const GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, without
        // which the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    } else {
        glBindTexture(GL_TEXTURE_2D, handle_);
    }
    if (dirty_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const glm::ivec2 gpu = GpuSize();
        if (gpu == glm::ivec2(image_.width(), image_.height())) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.x, gpu.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, image_.bytes().data());
        } else {
            const std::vector<uint8_t> padded = Padded(image_, gpu);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.x, gpu.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
        }
        dirty_ = false;
    }
    return true;
}

glm::ivec2 Texture::GpuSize() const {
    // A repeating texture keeps its exact size, since padding would show up between the repeats.
    if (wrap_ != TextureWrap::Clamp) return {image_.width(), image_.height()};
    return {PowerOfTwoAtLeast(image_.width()), PowerOfTwoAtLeast(image_.height())};
}

glm::vec2 Texture::uvScale() const {
    if (image_.empty()) return glm::vec2(1.0f);
    const glm::ivec2 gpu = GpuSize();
    // A clamped 48 x 20 picture in 64 x 32 gives 0.75 and 0.625.
    return {float(image_.width()) / float(gpu.x), float(image_.height()) / float(gpu.y)};
}

// Leaves the texture bound to unit 0, in place of what was there.
unsigned Texture::GlHandle() { return Bind(0) ? handle_ : 0u; }

void Texture::ReleaseGpu() {
    // Another context may have given the same number to a different texture, so only a handle of
    // the current epoch is deleted.
    if (handle_ != 0 && epoch_ == GlContext::CurrentEpoch()) glDeleteTextures(1, &handle_);
    handle_ = 0;
    epoch_ = 0;
    dirty_ = true;
}

} // namespace pf
