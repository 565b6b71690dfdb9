/*
 * Paints the crosshair pixel by pixel. Tick and Dot are plain tests on coordinates that define the
 * white shape, and MakeCrosshair colours a pixel white if either accepts it, or dark if one of its
 * eight neighbours is accepted.
 */
#include "platform/fps/FPCrosshair.h"

#include <cstdlib>

namespace pf {

namespace {
constexpr int kSize = 32;
constexpr int kCenter = 16;   // the ticks meet between pixels 15 and 16
constexpr int kGap = 3;       // open space around the centre
constexpr int kTick = 8;      // tick length

bool Tick(int x, int y) {
    // Two pixels wide, centred on the picture's middle.
    const int dx = x - kCenter, dy = y - kCenter;
    const bool onVertical = (dx == -1 || dx == 0);
    const bool onHorizontal = (dy == -1 || dy == 0);
    // The centre lies between two pixels, so negative offsets are shifted by one to mirror the
    // positive ones: -1 and 0 both count as distance 0. Distances 3 to 10 are drawn, which puts
    // the horizontal ticks on columns 5 to 12 and 19 to 26.
    const int ay = dy < 0 ? -dy - 1 : dy, ax = dx < 0 ? -dx - 1 : dx;
    return (onVertical && ay >= kGap && ay < kGap + kTick) || (onHorizontal && ax >= kGap && ax < kGap + kTick);
}

bool Dot(int x, int y) {
    const int dx = x - kCenter, dy = y - kCenter;
    // Accepts pixels 15 and 16 on both axes, a two by two dot.
    return (dx == -1 || dx == 0) && (dy == -1 || dy == 0);
}
} // namespace

Image MakeCrosshair() {
    Image img(kSize, kSize, Rgba{0, 0, 0, 0});
    const Rgba white{255, 255, 255, 230}, outline{20, 20, 20, 170};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (Tick(x, y) || Dot(x, y)) {
                img.Set(x, y, white);
                // Skipping the neighbour search keeps the outline from painting over white pixels.
                continue;
            }
            for (int oy = -1; oy <= 1; ++oy) {
                for (int ox = -1; ox <= 1; ++ox) {
                    int nx = x + ox, ny = y + oy;
                    if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && (Tick(nx, ny) || Dot(nx, ny)))
                        img.Set(x, y, outline);
                }
            }
        }
    }
    return img;
}

} // namespace pf
