#pragma once
// Our own native ads, one a line in assets/ads/native.txt:
//
//   # title | description | sponsor | picture | link
//   Cubeclaw | Dig, build and fight in a world of blocks. | Cubeclaw | cube | https://...
//
// The picture is the key of a picture the game registered (HouseAdContent.h). The link is the
// http(s) page the ad opens; left empty (or out, with its bar) the ad opens the
// store page of the build. '#' starts a comment line. A line that does not fit is
// skipped with its number and the reason, and the good lines still count.
#include <string>
#include <string_view>
#include <vector>

namespace pf {

struct NativeAdEntry {
    std::string title;
    std::string description;
    std::string sponsored;
    std::string picture;  // the key of a registered picture
    std::string link;  // empty: the store page
};

struct NativeAdParse {
    std::vector<NativeAdEntry> ads;
    std::vector<std::string> skipped;  // "line 4: unknown picture dragon"
};

// Longest texts the ad views have room for.
inline constexpr size_t kMaxAdTitle = 48;
inline constexpr size_t kMaxAdDescription = 120;
inline constexpr size_t kMaxAdSponsor = 32;

// A picture key is checked against the run's HouseAdContent.
NativeAdParse ParseNativeAds(std::string_view text);

} // namespace pf
