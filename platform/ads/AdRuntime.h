#pragma once
// The ads of this run: the build's ad settings, the SDK that shows the ads and the
// link opener that follows them. Get() loads them from the assets folder on its
// first call (ads/ads.cfg, ads/native.txt). When the settings are missing or bad,
// error lines say why and the ads are off for the run: Get() answers null, every
// placement quietly does nothing and the game plays on.
#include <memory>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/LinkOpener.h"

namespace pf {

class AdRuntime {
public:
    AdRuntime(AdSettings settings, std::unique_ptr<AdSdk> sdk, std::shared_ptr<const LinkOpener> links);

    const AdSettings& settings() const { return settings_; }
    AdSdk& sdk() const { return *sdk_; }
    const LinkOpener& links() const { return *links_; }

    // The run's ads, or null while they are off.
    static AdRuntime* Get();
    // Ads from `assetsDir`/ads with our house SDK and the device's network check and
    // opener; null, after error lines, when the settings file is missing or bad. A
    // missing or bad ads list only costs the house ads of the file (logged).
    static std::unique_ptr<AdRuntime> Load(const std::string& assetsDir);
    static std::unique_ptr<AdRuntime> Load(const std::string& assetsDir, std::shared_ptr<const LinkOpener> links);
    // Puts `runtime` in place (null: ads off) without loading; for tests and tools.
    static void Install(std::unique_ptr<AdRuntime> runtime);
    // Forgets the runtime; the next Get() loads again.
    static void Reset();

private:
    AdSettings settings_;
    std::unique_ptr<AdSdk> sdk_;
    std::shared_ptr<const LinkOpener> links_;
};

} // namespace pf
