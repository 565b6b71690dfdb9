#pragma once
// An RGBA8 picture kept bottom row first, the way GL wants texture rows: pixel
// (0, 0) is the bottom-left corner and v = 0 is the bottom edge. PNG files are
// top row first, so LoadPng and SavePng flip rows on the way in and out.
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // x to the right, y up from the bottom row; unchecked in release builds.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba c);

    // Bottom row first, 4 bytes a pixel, no padding.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

    void FlipRows();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

// Both return false and fill *err (when given) instead of throwing.
bool LoadPng(const std::string& path, Image* out, std::string* err);
bool SavePng(const Image& image, const std::string& path, std::string* err);
// The PNG file's bytes, for a caller that writes them its own way; empty for an
// empty image.
std::vector<uint8_t> EncodePng(const Image& image);
// The size a PNG's header claims, read without decoding it (so a damaged file
// cannot make LoadPng reserve a huge picture). False when it is no PNG.
bool PngSize(const std::string& path, int* width, int* height);

} // namespace pf
