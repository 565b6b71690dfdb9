/*
 * Turns the text of the settings file into an AdSettings, driven by a table that says for each key
 * how its value is checked and which fields it fills. Parsing takes two passes: the lines are
 * checked and the good values collected by key, then the table is walked to copy them out and to
 * find missing keys. Errors are gathered instead of stopping at the first, and a single one
 * withholds the settings.
 */
#include "platform/ads/AdSettings.h"

#include <array>
#include <map>
#include <set>

#include "platform/ads/AdTextFile.h"
#include "platform/ads/LinkOpener.h"

namespace pf {

namespace {

enum class Kind { Id, Link };

// One row of the key table. Either `field` is set and `placements` is empty, or `field` is null
// and `placementField` goes with the placements listed; Apply() relies on that and does not check
// `placementField` for null.
struct SettingKey {
    std::string_view name;
    Kind kind;
    std::string AdSettings::*field;          // a field of the settings themselves
    std::string AdPlacement::*placementField;  // or of each placement listed
    std::vector<AdPlacement AdSettings::*> placements;
    bool optional = false;
};

// Which key fills which ids: the publisher serves all four placements, each media
// id two of them.
const std::array<SettingKey, 10>& Keys() {
    using S = AdSettings;
    using P = AdPlacement;
    // A new key needs a row here and the array size raised in both places; a size too large leaves
    // a nameless key that is reported as missing.
    static const std::array<SettingKey, 10> keys{{
        {"publisher_id", Kind::Id, nullptr, &P::publisherId, {&S::interstitial, &S::banner, &S::native, &S::wall}},
        {"media_id_1", Kind::Id, nullptr, &P::mediaId, {&S::interstitial, &S::banner}},
        {"media_id_2", Kind::Id, nullptr, &P::mediaId, {&S::native, &S::wall}},
        {"inter_spot", Kind::Id, nullptr, &P::spotId, {&S::interstitial}},
        {"banner_spot", Kind::Id, nullptr, &P::spotId, {&S::banner}},
        {"native_spot", Kind::Id, nullptr, &P::spotId, {&S::native}},
        {"wall_spot", Kind::Id, nullptr, &P::spotId, {&S::wall}},
        {"store_url", Kind::Link, &S::storeUrl, nullptr, {}},
        {"store_url_android", Kind::Link, &S::storeUrlAndroid, nullptr, {}, true},
        {"store_url_ios", Kind::Link, &S::storeUrlIos, nullptr, {}, true},
    }};
    return keys;
}

const SettingKey* FindKey(std::string_view name) {
    for (const SettingKey& k : Keys()) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

// One value may land in several placements: media_id_1 = 20001 sets the mediaId of both the
// interstitial and the banner.
void Apply(const SettingKey& key, const std::string& value, AdSettings& out) {
    if (key.field) out.*key.field = value;
    for (AdPlacement AdSettings::*p : key.placements) (out.*p).*key.placementField = value;
}

} // namespace

// The result refers to a field of these settings, so it must not outlive them.
const std::string& AdSettings::StoreUrlFor(StorePlatform platform) const {
    if (platform == StorePlatform::Android && !storeUrlAndroid.empty()) return storeUrlAndroid;
    if (platform == StorePlatform::Ios && !storeUrlIos.empty()) return storeUrlIos;
    return storeUrl;
}

// Checks characters and length, not the number's size: twenty nines pass though they do not fit 64
// bits, so ids have to stay strings.
bool IsDecimalId(std::string_view text) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

AdSettingsResult ParseAdSettings(std::string_view text) {
    AdSettingsResult result;
    // The keys of both containers are views of the names in the static key table, not of `text`.
    std::map<std::string_view, std::string> values;
    std::set<std::string_view> given;  // with a good value or not
    const std::vector<std::string_view> lines = SplitAdLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        std::string_view line = TrimAdText(lines[i]);
        // A '#' counts only at the start of a line. After a value it belongs to the value, so
        // "10000 # ours" fails as an id.
        if (line.empty() || line.front() == '#') continue;
        if (!IsPlainAdText(line)) {
            result.errors.push_back(where + "holds control characters");
            continue;
        }
        // Splits at the first '=', so a link that ends in "?id=5" keeps its own.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            result.errors.push_back(where + "not a 'key = value' line");
            continue;
        }
        std::string_view name = TrimAdText(line.substr(0, eq));
        std::string value(TrimAdText(line.substr(eq + 1)));
        const SettingKey* key = FindKey(name);
        // The order of these tests matters: the key goes into `given` before its value is checked,
        // so a bad value is not reported as missing too, and a second line for the key is an error
        // even if its value is good.
        if (!key) {
            result.errors.push_back(where + "unknown key " + std::string(name));
        } else if (!given.insert(key->name).second) {
            result.errors.push_back(where + std::string(name) + " given twice");
        } else if (key->kind == Kind::Id && !IsDecimalId(value)) {
            result.errors.push_back(where + std::string(name) + " is not a decimal id: " + value);
        } else if (key->kind == Kind::Link && !IsWebLink(value)) {
            result.errors.push_back(where + std::string(name) + " is not an http(s) link: " + value);
        } else {
            values[key->name] = std::move(value);
        }
    }
    AdSettings settings;
    for (const SettingKey& key : Keys()) {
        auto it = values.find(key.name);
        if (it != values.end()) Apply(key, it->second, settings);
        // A key with a bad value was reported already.
        else if (!given.count(key.name) && !key.optional) result.errors.push_back(std::string(key.name) + " is missing");
    }
    if (result.errors.empty()) result.settings = std::move(settings);
    return result;
}

AdSettingsResult LoadAdSettings(const std::string& path) {
    std::string text, error;
    if (!ReadAdTextFile(path, &text, &error)) {
        AdSettingsResult result;
        // Carries no path; AdRuntime::Load() puts it in front when it logs.
        result.errors.push_back(error);
        return result;
    }
    return ParseAdSettings(text);
}

} // namespace pf
