#include "platform/render/Texture.h"

#include <cstring>
#include <utility>

#include <epoxy/gl.h>

#include "platform/render/GlContext.h"

namespace pf {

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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    } else {
        glBindTexture(GL_TEXTURE_2D, handle_);
    }
    if (dirty_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width(), image_.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image_.bytes().data());
        dirty_ = false;
    }
    return true;
}

unsigned Texture::GlHandle() { return Bind(0) ? handle_ : 0u; }

void Texture::ReleaseGpu() {
    if (handle_ != 0 && epoch_ == GlContext::CurrentEpoch()) glDeleteTextures(1, &handle_);
    handle_ = 0;
    epoch_ = 0;
    dirty_ = true;
}

} // namespace pf
