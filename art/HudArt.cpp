/*
 * Turns character drawings into small icons. Each maker holds a grid of letters and a colour
 * function, and Paint walks the grid, asking that function for every pixel. The makers keep no
 * state between calls and return a fresh image each time.
 */
#include "art/HudArt.h"

#include "platform/render/ArtKit.h"

namespace hud_art {

namespace {

// Rows top first, as drawn here; Image rows are bottom first.
void Paint(pf::Image& image, const char* const rows[kIconSize], pf::Rgba (*colour)(char, int, int)) {
    // Flips the drawing: r = 0, the top row, lands at y = 15, and r = 15 at y = 0.
    for (int r = 0; r < kIconSize; ++r) {
        for (int x = 0; x < kIconSize; ++x) {
            const int y = kIconSize - 1 - r;
            // The colour function gets the flipped y, the pixel's place in the image, not its row
            // in the drawing.
            image.Set(x, y, colour(rows[r][x], x, y));
        }
    }
}

} // namespace

pf::Image MakeClawIcon() {
    // Paint indexes without checking, so a drawing needs 16 strings of 16 characters; a shorter
    // one would be read past its end.
    static const char* const kRows[kIconSize] = {
        "................", "..w....w....w...", "..ww...ww...ww..", "..ww...ww...ww..",
        "..wW...wW...wW..", "..wW...wW...wW..", "..bwW..bwW..bwW.", "..fbf..fbf..fbf.",
        ".fffffffffffff..", ".ffFffffFfffff..", ".fffffFffffFff..", ".ffffffffffffff.",
        "..fFfffffFffff..", "..ffffffffffff..", "...ffffffffff...", "................",
    };
    pf::Image image(kIconSize, kIconSize);
    Paint(image, kRows, [](char c, int x, int y) -> pf::Rgba {
        // Seeded by position, so the grain varies from pixel to pixel within one letter's colour.
        const float n = 0.9f + 0.2f * pf::art::Noise(x, y, 0xC1A5u);
        switch (c) {
        case 'w': return pf::art::Shade({236, 230, 204, 255}, n);
        case 'W': return pf::art::Shade({190, 182, 156, 255}, n);
        case 'b': return pf::art::Shade({120, 84, 52, 255}, n);
        case 'f': return pf::art::Shade({115, 77, 46, 255}, n);
        case 'F': return pf::art::Shade({86, 56, 33, 255}, n);
        default: return {};
        }
    });
    return image;
}

pf::Image MakeHeartIcon() {
    static const char* const kRows[kIconSize] = {
        "................", "................", "..kkkk....kkkk..", ".krrrrk..krrrrk.",
        "krrhhrrkkrrrrrrk", "krhhrrrrrrrrrrrk", "krhrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk",
        ".krrrrrrrrrrrrk.", "..krrrrrrrrrrk..", "...krrrrrrrrk...", "....krrrrrrk....",
        ".....krrrrk.....", "......krrk......", ".......kk.......", "................",
    };
    pf::Image image(kIconSize, kIconSize);
    // Paint takes a plain function pointer, so this lambda must stay without captures.
    Paint(image, kRows, [](char c, int, int) -> pf::Rgba {
        switch (c) {
        case 'k': return {60, 10, 14, 255};
        case 'r': return {214, 40, 48, 255};
        case 'h': return {255, 160, 160, 255};
        default: return {};
        }
    });
    return image;
}

} // namespace hud_art
