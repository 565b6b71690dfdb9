#pragma once
// The pictures of our own house ads, painted by code in the manner of the block art
// and from fixed seeds, so they are the same on every machine. The ads file names
// them ("cube", "claws", "meat").
#include <optional>
#include <string_view>

#include "platform/render/Image.h"

namespace pf {

enum class HouseAdPicture { Cube, Claws, Meat };

inline constexpr int kHouseAdPictureSize = 64;

std::optional<HouseAdPicture> HouseAdPictureNamed(std::string_view name);
// kHouseAdPictureSize square, opaque.
Image MakeHouseAdPicture(HouseAdPicture picture);

} // namespace pf
