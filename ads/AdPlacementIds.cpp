/*
 * Reads the placements and the store link from the ad runtime's settings on each call and keeps no
 * copy.
 */
#include "ads/AdPlacementIds.h"

#include "platform/ads/AdRuntime.h"

namespace ad_ids {

namespace {
const pf::AdSettings& Settings() {
    // Static, so the reference handed out without a runtime stays valid after the return.
    static const pf::AdSettings kOff;
    const pf::AdRuntime* ads = pf::AdRuntime::Get();
    return ads ? ads->settings() : kOff;
}
} // namespace

const pf::AdPlacement& Interstitial() { return Settings().interstitial; }
const pf::AdPlacement& Banner() { return Settings().banner; }
const pf::AdPlacement& Native() { return Settings().native; }
const pf::AdPlacement& Wall() { return Settings().wall; }
const std::string& StoreUrl() { return Settings().StoreUrlFor(pf::ThisStorePlatform()); }

} // namespace ad_ids
