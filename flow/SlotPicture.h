#pragma once
// The small picture of a slot's world that the save-slot menu shows: the 3D view as
// it was drawn in the frame of the save (without the windows over it), scaled down
// and kept beside the slot's world file (G_GameData::SlotPictureFileName). Written
// whole or not at all, as the world file is: synced temporary renamed over the old.
// A picture that is missing or does not decode is simply not shown.
#include <optional>

#include "platform/render/Image.h"

struct SlotPicture {
    static constexpr int kWidth = 192;  // the height follows the screen's shape

    // Asks the renderer for this frame's 3D view and keeps it as the slot's picture
    // once drawn. Nothing without a renderer (headless tests of the flow), or when
    // the scene ends before its view is drawn.
    static void TakeForSlot(int slot);
    // Writes `picture` (any size) as the slot's picture, scaled to kWidth across.
    static bool Keep(int slot, const pf::Image& picture);
    static std::optional<pf::Image> Load(int slot);
    // A box-filtered copy `width` across, keeping the shape (at least 1 x 1).
    static pf::Image ScaledTo(const pf::Image& picture, int width);
};
