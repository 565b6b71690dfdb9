/*
 * Keeps one set of ads for the run in a function-local state and builds it on first use: the
 * settings, then the list of house ads, then the SDK that gets the list and the store link. Load()
 * only builds and returns a runtime, while Get() and Install() also store it and Reset() empties
 * the store. The state has no lock, so these calls belong on one thread.
 */
#include "platform/ads/AdRuntime.h"

#include "platform/ads/AdTextFile.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/ads/NativeAdFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace pf {

namespace {

struct RuntimeState {
    // Kept apart from the pointer because null is a valid outcome: after a failed load Get()
    // answers null without reading the files and logging the errors again.
    bool decided = false;  // loaded, installed or found off
    std::unique_ptr<AdRuntime> runtime;
};
RuntimeState& State() {
    static RuntimeState state;
    return state;
}

std::vector<NativeAdEntry> LoadNativeAds(const std::string& path) {
    std::string text, error;
    if (!ReadAdTextFile(path, &text, &error)) {
        Log::Error("ads: " + path + ": " + error + "; no house ads of our own, the built-in one shows");
        return {};
    }
    NativeAdParse parse = ParseNativeAds(text);
    for (const std::string& skipped : parse.skipped) Log::Error("ads: " + path + ": " + skipped + ", skipped");
    // A member of a local is not moved on return by itself; without std::move the list would be
    // copied.
    return std::move(parse.ads);
}

} // namespace

AdRuntime::AdRuntime(AdSettings settings, std::unique_ptr<AdSdk> sdk, std::shared_ptr<const LinkOpener> links)
    : settings_(std::move(settings)), sdk_(std::move(sdk)), links_(std::move(links)) {}

AdRuntime* AdRuntime::Get() {
    RuntimeState& s = State();
    if (!s.decided) {
        s.runtime = Load(Paths::AssetsDir());
        s.decided = true;
    }
    return s.runtime.get();
}

std::unique_ptr<AdRuntime> AdRuntime::Load(const std::string& assetsDir) {
    return Load(assetsDir, std::make_shared<const LinkOpener>());
}

std::unique_ptr<AdRuntime> AdRuntime::Load(const std::string& assetsDir, std::shared_ptr<const LinkOpener> links) {
    const std::string dir = Paths::Join(assetsDir, "ads");
    const std::string settingsPath = Paths::Join(dir, "ads.cfg");
    AdSettingsResult loaded = LoadAdSettings(settingsPath);
    if (!loaded.settings) {
        for (const std::string& e : loaded.errors) Log::Error("ads: " + settingsPath + ": " + e);
        Log::Error("ads: off, the game runs without ads");
        return nullptr;
    }
    const std::vector<NativeAdEntry> ads = LoadNativeAds(Paths::Join(dir, "native.txt"));
    Log::Info("ads: on, " + std::to_string(ads.size()) + " house ads");
    // Must come before the next line, which moves the settings and `links` away: the SDK needs the
    // store link and the same opener.
    auto sdk = std::make_unique<HouseAdSdk>(ads, loaded.settings->StoreUrlFor(ThisStorePlatform()), links);
    return std::make_unique<AdRuntime>(std::move(*loaded.settings), std::move(sdk), std::move(links));
}

void AdRuntime::Install(std::unique_ptr<AdRuntime> runtime) {
    RuntimeState& s = State();
    s.runtime = std::move(runtime);
    s.decided = true;
}

void AdRuntime::Reset() {
    RuntimeState& s = State();
    s.runtime.reset();
    s.decided = false;
}

} // namespace pf
