#pragma once
// The account ids of our four placements and the store link: settings of the build,
// read from assets/ads/ads.cfg (see platform/ads/AdSettings.h), so no account data
// is written into the code. All empty while the ads are off.
#include <string>

#include "platform/ads/AdSettings.h"

namespace ad_ids {

const pf::AdPlacement& Interstitial();  // media id 1
const pf::AdPlacement& Banner();        // media id 1
const pf::AdPlacement& Native();        // media id 2
const pf::AdPlacement& Wall();          // media id 2
const std::string& StoreUrl();

} // namespace ad_ids
