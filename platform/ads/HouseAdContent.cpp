/*
 * Keeps the painters of advert pictures by key in one shared registry; registering a key again
 * replaces its painter.
 */
#include "platform/ads/HouseAdContent.h"

namespace pf {

HouseAdContent& HouseAdContent::Get() {
    static HouseAdContent content;
    return content;
}

void HouseAdContent::RegisterPicture(std::string key, Painter painter) { painters_[std::move(key)] = std::move(painter); }

bool HouseAdContent::HasPicture(std::string_view key) const { return painters_.find(key) != painters_.end(); }

Image HouseAdContent::PaintPicture(std::string_view key) const {
    auto it = painters_.find(key);
    if (it != painters_.end() && it->second) return it->second();
    // An unknown key or an empty painter gives a plain grey square, so the caller gets a picture
    // either way.
    return Image(kHouseAdPictureSize, kHouseAdPictureSize, Rgba{128, 128, 128, 255});
}

} // namespace pf
