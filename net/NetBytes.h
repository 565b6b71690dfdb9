#pragma once
// Little-endian byte writing and bounded reading for the network messages. A reader
// never reads past its span: a short or bad field clears ok() and every later read
// gives zeroes, so a decoder checks ok() once at the end.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace net {

class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) { Put(v, 2); }
    void U32(uint32_t v) { Put(v, 4); }
    void I32(int32_t v) { Put(uint32_t(v), 4); }
    void F32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        Put(bits, 4);
    }
    // A string of at most 255 bytes, its length first; longer text is cut.
    void Str8(const std::string& s) {
        size_t n = s.size() < 255 ? s.size() : 255;
        U8(uint8_t(n));
        bytes_.insert(bytes_.end(), s.begin(), s.begin() + long(n));
    }
    // Bytes with a 32-bit length first.
    void Blob(std::span<const uint8_t> b) {
        U32(uint32_t(b.size()));
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    void Put(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
    }
    std::vector<uint8_t> bytes_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t U8() { return uint8_t(Get(1)); }
    uint16_t U16() { return uint16_t(Get(2)); }
    uint32_t U32() { return uint32_t(Get(4)); }
    int32_t I32() { return int32_t(Get(4)); }
    // Only finite numbers: a NaN or an infinity is a bad field.
    float F32() {
        uint32_t bits = uint32_t(Get(4));
        float v = 0;
        std::memcpy(&v, &bits, 4);
        if (!std::isfinite(v)) return Fail(), 0.0f;
        return v;
    }
    std::string Str8(size_t maxBytes) {
        size_t n = U8();
        if (n > maxBytes || !Has(n)) return Fail(), std::string();
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return s;
    }
    std::vector<uint8_t> Blob(size_t maxBytes) {
        size_t n = U32();
        if (n > maxBytes || !Has(n)) return Fail(), std::vector<uint8_t>();
        std::vector<uint8_t> b(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + n));
        at_ += n;
        return b;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    void Fail() { ok_ = false; }

private:
    bool Has(size_t n) const { return ok_ && bytes_.size() - at_ >= n; }
    uint64_t Get(int n) {
        if (!Has(size_t(n))) return Fail(), 0;
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(bytes_[at_ + size_t(i)]) << (8 * i);
        at_ += size_t(n);
        return v;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

} // namespace net
