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
//   store_url    = https://...   the product's page for any device (a web page)
//   store_url_android = https://...   optional: the page in the phone's own store,
//   store_url_ios     = https://...   for a device (or a phone's browser) of that kind
//
// Every key but the two optional ones is needed exactly once. Ids are strings of decimal digits and the store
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

// Which app store a device opens a store link in.
enum class StorePlatform { Android, Ios, Other };

struct AdSettings {
    AdPlacement interstitial;
    AdPlacement banner;
    AdPlacement native;
    AdPlacement wall;
    std::string storeUrl;         // the fallback: every device can open it
    std::string storeUrlAndroid;  // empty: none given
    std::string storeUrlIos;

    // The link a device of that kind opens: its own store's page when the file names
    // one, else the fallback (a desktop never gets a phone store's page).
    const std::string& StoreUrlFor(StorePlatform platform) const;
};

// The kind of device the game runs on; in a browser, the kind the page reports
// (a phone's browser opens the phone's store).
StorePlatform ThisStorePlatform();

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
