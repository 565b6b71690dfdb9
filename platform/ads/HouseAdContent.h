#pragma once
// What our house ads show, given by the game before its first ad: the pictures, each
// under the key the ads file names it by ("cube"), and the ad shown when the ads file
// holds none. The SDK paints each picture once, when it is made.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/ads/NativeAdFile.h"
#include "platform/render/Image.h"

namespace pf {

// A picture's side: square, opaque.
inline constexpr int kHouseAdPictureSize = 64;

class HouseAdContent {
public:
    using Painter = std::function<Image()>;

    // The run's.
    static HouseAdContent& Get();

    // Registering a key again replaces its painter.
    void RegisterPicture(std::string key, Painter painter);
    bool HasPicture(std::string_view key) const;
    // The picture under `key`; a key without a painter gets a plain grey square.
    Image PaintPicture(std::string_view key) const;

    void SetBuiltInAd(NativeAdEntry ad) { builtIn_ = std::move(ad); }
    const NativeAdEntry& builtInAd() const { return builtIn_; }

private:
    std::map<std::string, Painter, std::less<>> painters_;
    NativeAdEntry builtIn_;
};

} // namespace pf
