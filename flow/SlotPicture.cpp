/*
 * Turns the rendered view into a small PNG per save slot and reads it back. TakeForSlot gives the
 * renderer a callback; when the view arrives, Keep shrinks it with ScaledTo, encodes it and writes
 * it atomically. Load goes the other way. No state is held between calls: the slot number, and the
 * path made from it, is the only link.
 */
#include "flow/SlotPicture.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/G_GameData.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "world/WorldFile.h"

namespace {
// Larger than any picture we write, smaller than any a broken file could claim.
constexpr int kMaxSide = 1024;
} // namespace

void SlotPicture::TakeForSlot(int slot) {
    pf::RenderSystem* render = pf::RenderSystem::Current();
    if (!render) return;
    // The lambda copies the slot number because it may run after this call has returned. Keep's
    // result is dropped, so a failed write shows only in the log.
    render->RequestScenePicture([slot](const pf::Image& view) { Keep(slot, view); });
}

pf::Image SlotPicture::ScaledTo(const pf::Image& picture, int width) {
    if (picture.empty()) return {};
    const int w = std::max(1, width);
    const int h = std::max(1, int(std::lround(double(picture.height()) * w / picture.width())));
    pf::Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // Source rows y0 up to, not including, y1 feed this output row. 1920 x 1080 at width 192
        // gives h = 108 and blocks of 10 x 10. When enlarging, the max keeps each block at least
        // one pixel, so n is never 0 below.
        const int y0 = y * picture.height() / h, y1 = std::max(y0 + 1, (y + 1) * picture.height() / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * picture.width() / w, x1 = std::max(x0 + 1, (x + 1) * picture.width() / w);
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const pf::Rgba c = picture.At(sx, sy);
                    r += c.r, g += c.g, b += c.b, ++n;
                }
            }
            out.Set(x, y, {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255});
        }
    }
    return out;
}

bool SlotPicture::Keep(int slot, const pf::Image& picture) {
    const std::string path = G_GameData::SlotPictureFileName(slot);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::vector<uint8_t> png = pf::EncodePng(ScaledTo(picture, kWidth));
    // Reported when png is empty: the || then skips WriteAtomic, which would otherwise fill in the
    // reason.
    std::string err = "the picture did not encode";
    if (png.empty() || !WorldFile::WriteAtomic(path, png, &err)) {
        pf::Log::Error("save slot " + std::to_string(slot) + ": picture not written: " + err);
        return false;
    }
    WorldFile::RemoveStaleTemporaries(path);
    return true;
}

std::optional<pf::Image> SlotPicture::Load(int slot) {
    const std::string path = G_GameData::SlotPictureFileName(slot);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    int w = 0, h = 0;
    pf::Image picture;
    std::string err;
    // The claimed size is checked before LoadPng runs, so an oversized claim is turned down
    // without decoding the pixels.
    const bool sane = pf::PngSize(path, &w, &h) && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
    if (!sane || !pf::LoadPng(path, &picture, &err) || picture.empty()) {
        pf::Log::Info("save slot " + std::to_string(slot) + ": its picture is not shown (" +
                      (err.empty() ? std::string("not a picture of ours") : err) + ")");
        return std::nullopt;
    }
    return picture;
}
