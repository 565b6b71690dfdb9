#pragma once
// What the game asks of an advertising SDK. A placement is known to the SDK by three
// account ids (publisher, media, spot; decimal digit strings): it is registered as a
// full-screen or an inline spot, started, and then shown. Native ads come as data
// (texts and a picture) that the game lays out in its own panel.
//
// Everything runs on the main thread. Results are not reported back except through
// the event receiver's named messages and the native-data callback, which arrives
// on a later frame. The SDK of this build is HouseAdSdk (our own ads); the running
// one is reached through AdRuntime.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pf {

class GameObject;
class Texture;

enum class AdType { Banner, BigBanner, MediumRectangle };
enum class AdAlignH { Left, Center, Right };
enum class AdAlignV { Top, Middle, Bottom };

// One native ad.
struct NativeAd {
    std::string title;
    std::string description;
    std::string sponsored;
    std::shared_ptr<Texture> image;
    std::function<void()> open;  // follows the ad; set by the SDK

    // Makes `target` open this ad when clicked: one more click action on its button,
    // which is added (invisible, the size of its widget) when it has none.
    void AddClickEvent(GameObject& target) const;
};

using NativeAdCallback = std::function<void(const std::vector<NativeAd>&)>;

class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void RegisterSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                        const std::string& spotId) = 0;
    virtual void RegisterSpotInline(const std::string& publisherId, const std::string& mediaId,
                                    const std::string& spotId) = 0;
    // The scene object (by name) that gets the SDK's event messages; see the SDK.
    virtual void SetEventReceiver(const std::string& objectName) = 0;
    virtual void Start(const std::string& spotId) = 0;

    virtual void ShowFullScreen(const std::string& spotId) = 0;
    // Returns the view number of the ad shown, or -1.
    virtual int ShowInline(const std::string& spotId, AdType type, AdAlignH horizontal, AdAlignV vertical) = 0;

    // `done` gets the ads on a later frame. Unless `keepReceiver`, a request still
    // waiting when its scene is unloaded is dropped with it.
    virtual void GetNativeAdData(const std::string& spotId, NativeAdCallback done, bool keepReceiver) = 0;
};

} // namespace pf
