/*
 * Turns the text of the ads file into entries the SDK can show, judging each line by itself so
 * that a bad one costs only its own ad. ParseNativeAds passes over blank and comment lines, and
 * ParseLine splits and checks the rest. The game must have registered its pictures first, since a
 * line naming an unknown key is skipped.
 */
#include "platform/ads/NativeAdFile.h"

#include <optional>

#include "platform/ads/AdTextFile.h"
#include "platform/ads/HouseAdContent.h"
#include "platform/ads/LinkOpener.h"

namespace pf {

namespace {

// Keeps empty fields: "a | b |" gives "a", "b" and "". There is no escape for a bar, so one inside
// a text starts a new field.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        size_t bar = line.find('|');
        fields.push_back(TrimAdText(line.substr(0, bar)));
        if (bar == std::string_view::npos) return fields;
        line.remove_prefix(bar + 1);
    }
}

// The entry, or why the line is no ad.
std::optional<NativeAdEntry> ParseLine(std::string_view line, std::string* why) {
    if (!IsPlainAdText(line)) {
        *why = "holds control characters";
        return std::nullopt;
    }
    const std::vector<std::string_view> f = SplitFields(line);
    if (f.size() != 4 && f.size() != 5) {
        *why = "needs 4 or 5 fields separated by '|', has " + std::to_string(f.size());
        return std::nullopt;
    }
    struct Limit {
        std::string_view name;
        std::string_view value;
        size_t max;
    };
    // The first failing text ends the check. `why` doubles as the failure flag, so it must come in
    // empty. Sizes count bytes: a title of 48 passes, 49 does not.
    for (const Limit& l : {Limit{"title", f[0], kMaxAdTitle}, Limit{"description", f[1], kMaxAdDescription},
                           Limit{"sponsor", f[2], kMaxAdSponsor}}) {
        if (l.value.empty()) *why = std::string(l.name) + " is empty";
        else if (l.value.size() > l.max) *why = std::string(l.name) + " is longer than " + std::to_string(l.max);
        if (!why->empty()) return std::nullopt;
    }
    if (!HouseAdContent::Get().HasPicture(f[3])) {
        *why = "unknown picture " + std::string(f[3]);
        return std::nullopt;
    }
    std::string_view link = f.size() == 5 ? f[4] : std::string_view{};
    // An empty link is valid; HouseAdSdk puts the store page in its place.
    if (!link.empty() && !IsWebLink(link)) {
        *why = "link is not http(s): " + std::string(link);
        return std::nullopt;
    }
    return NativeAdEntry{std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[3]), std::string(link)};
}

} // namespace

NativeAdParse ParseNativeAds(std::string_view text) {
    NativeAdParse out;
    const std::vector<std::string_view> lines = SplitAdLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = TrimAdText(lines[i]);
        if (line.empty() || line.front() == '#') continue;
        // Fresh for each line, as ParseLine needs it.
        std::string why;
        if (std::optional<NativeAdEntry> ad = ParseLine(line, &why)) out.ads.push_back(std::move(*ad));
        else out.skipped.push_back("line " + std::to_string(i + 1) + ": " + why);
    }
    return out;
}

} // namespace pf
