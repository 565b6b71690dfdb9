#pragma once
// The pictures of our own house ads, painted by code in the manner of the block art
// and from fixed seeds, so they are the same on every machine. The ads file names
// them ("cube", "claws", "meat"; see GameHouseAds.h).
#include "platform/render/Image.h"

enum class HouseAdPicture { Cube, Claws, Meat };

// pf::kHouseAdPictureSize square, opaque.
pf::Image MakeHouseAdPicture(HouseAdPicture picture);
