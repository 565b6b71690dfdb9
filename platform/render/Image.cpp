/*
 * Stores RGBA pixels in one tightly packed array and converts them to and from PNG through stb.
 * Loading flips the rows after decoding, while saving and encoding leave the image alone and read
 * its rows backwards.
 */
#include "platform/render/Image.h"

#include <cassert>
#include <cstring>
#include <utility>

// Static linkage keeps stb's symbols private to this file, so another library of
// the game may include its own copy of stb without clashing at link time. Their
// unused parts would warn, and the warnings are stb's, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace pf {

// A zero or negative dimension is stored as 0, which leaves no bytes and makes empty() true.
Image::Image(int width, int height, Rgba fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    bytes_.resize(size_t(width_) * size_t(height_) * 4);
    for (size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

Rgba Image::At(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    // Four bytes a pixel, rows from the bottom: in an image 4 wide, pixel (1, 2) starts at byte (2
    // * 4 + 1) * 4 = 36.
    const uint8_t* p = &bytes_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba c) {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    uint8_t* p = &bytes_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::FlipRows() {
    const size_t row = size_t(width_) * 4;
    // The two indices meet in the middle, so an odd height leaves its centre row in place.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &bytes_[size_t(top) * row];
        uint8_t* b = &bytes_[size_t(bottom) * row];
        for (size_t i = 0; i < row; ++i) std::swap(a[i], b[i]);
    }
}

bool LoadPng(const std::string& path, Image* out, std::string* err) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return four channels whatever the file holds, which is what lets the
    // memcpy below fill the image exactly. On failure *out keeps its old contents.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (err) *err = "cannot load PNG '" + path + "': " + stbi_failure_reason();
        return false;
    }
    Image image(w, h);
    std::memcpy(image.bytes().data(), data, image.bytes().size());
    // stb owns the decoded buffer, so it is released once its pixels are copied.
    stbi_image_free(data);
    image.FlipRows();
    *out = std::move(image);
    return true;
}

bool PngSize(const std::string& path, int* width, int* height) {
    int channels = 0;
    return stbi_info(path.c_str(), width, height, &channels) != 0;
}

bool SavePng(const Image& image, const std::string& path, std::string* err) {
    if (image.empty()) {
        if (err) *err = "cannot save an empty image to '" + path + "'";
        return false;
    }
    // A negative stride walks from the last stored row (the top) downwards, which
    // writes the file upright without a flipped copy.
    const int stride = image.width() * 4;
    // For an image 2 wide and 3 high the stride is 8, so writing starts at byte 16 and steps back
    // to 8, then 0. The empty check above keeps height - 1 from going negative.
    const uint8_t* topRow = image.bytes().data() + size_t(image.height() - 1) * size_t(stride);
    if (!stbi_write_png(path.c_str(), image.width(), image.height(), 4, topRow, -stride)) {
        if (err) *err = "cannot write PNG '" + path + "'";
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    const int stride = image.width() * 4;
    const uint8_t* topRow = image.bytes().data() + size_t(image.height() - 1) * size_t(stride);
    // It appends because stb may deliver the file in several pieces. The lambda captures nothing
    // so that it converts to stb's plain function pointer; the vector arrives through context
    // instead.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    // Clearing drops partial output, so a failed encode returns an empty vector too.
    if (!stbi_write_png_to_func(append, &out, image.width(), image.height(), 4, topRow, -stride)) out.clear();
    return out;
}

} // namespace pf
