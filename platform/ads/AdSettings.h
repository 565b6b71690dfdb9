#pragma once
// The build's advertising account and the store link of our product page. They are
// account data, so they live in a settings file (assets/ads/ads.cfg), not in code:
//
//   # '#' starts a comment line
//   publisher_id = 10000      one publisher for every placement
//   media_id_1   = 20001      the interstitial and the banner
//   media_id_2   = 20002      the native panel and the ad wall
//   inter_spot   = 300001
//   banner_spot  = 300002
//   native_spot  = 300003
//   wall_spot    = 300004
//   store_url    = https://...
//
// Every key is needed exactly once. Ids are strings of decimal digits and the store
// link must be an http(s) link; an unknown key is an error too, so a misspelt key
// cannot quietly leave a placement without its id.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

struct AdPlacement {
    std::string publisherId;
    std::string mediaId;
    std::string spotId;
};

struct AdSettings {
    AdPlacement interstitial;
    AdPlacement banner;
    AdPlacement native;
    AdPlacement wall;
    std::string storeUrl;
};

struct AdSettingsResult {
    std::optional<AdSettings> settings;  // only when the whole text is good
    std::vector<std::string> errors;     // e.g. "line 3: publisher_id is not a decimal id: 12a"
};

AdSettingsResult ParseAdSettings(std::string_view text);
// Reads and parses the file; one that cannot be read gives a single error.
AdSettingsResult LoadAdSettings(const std::string& path);

// One to 20 decimal digits.
bool IsDecimalId(std::string_view text);

} // namespace pf
