#pragma once
// The advertising SDK of this build: it shows our own house ads, drawn by the game,
// instead of fetching anybody's. It keeps the books a real SDK keeps — which spots
// are registered with which ids, which are started — and refuses, with an error
// line, to show a spot that is not registered as that kind or not started. Every
// call writes an info line ("ads: show fullscreen spot 300001").
//
// - Full-screen spots show a card over everything: the ad in the middle and a close
//   button "btnAdClose". The card sits on a canvas that survives scene changes, as a
//   real SDK's window does, so an ad shown just after a scene change was requested
//   stays up in the next scene until the player closes it.
// - Inline spots show a banner of the current scene, kept at the asked edge; a spot
//   already on screen keeps its view (and view number).
// - Native ad data arrives one frame after the request.
// - Event messages to the receiver object, with the spot id (std::string):
//   "OnAdShown", "OnAdClicked", "OnAdClosed" (full-screen spots).
// A click on any ad opens its page through the link opener (http(s) only, and only
// with a network). Every ad ignores presses for its first half second (AdInputGrace).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdInputGrace.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/HouseAdViews.h"
#include "platform/ads/NativeAdFile.h"
#include "platform/engine/Ref.h"

namespace pf {

class HouseAdPump;
class LinkOpener;

class HouseAdSdk : public AdSdk, public Lifetime {
public:
    // `ads` from the ads file; with none the SDK shows the game's built-in ad
    // (HouseAdContent).
    // An ad without a link of its own opens `storeUrl`.
    HouseAdSdk(const std::vector<NativeAdEntry>& ads, const std::string& storeUrl,
               std::shared_ptr<const LinkOpener> links);

    void RegisterSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                const std::string& spotId) override;
    void RegisterSpotInline(const std::string& publisherId, const std::string& mediaId,
                            const std::string& spotId) override;
    void SetEventReceiver(const std::string& objectName) override;
    void Start(const std::string& spotId) override;
    void ShowFullScreen(const std::string& spotId) override;
    int ShowInline(const std::string& spotId, AdType type, AdAlignH horizontal, AdAlignV vertical) override;
    void GetNativeAdData(const std::string& spotId, NativeAdCallback done, bool keepReceiver) override;

    // What the close button does.
    void CloseFullScreen();
    bool fullScreenShowing() const;
    const HouseAdCard& card() const { return card_; }
    // The banner of a spot in the current scene, or null.
    GameObject* bannerOf(const std::string& spotId) const;
    const std::vector<NativeAd>& ads() const { return ads_; }

private:
    enum class SpotKind { FullScreen, Inline };
    struct Spot {
        SpotKind kind;
        std::string publisherId;
        std::string mediaId;
        bool started = false;
    };
    struct BannerView {
        Ref<GameObject> object;
        int number = -1;
    };

    void Register(SpotKind kind, const std::string& publisherId, const std::string& mediaId,
                  const std::string& spotId);
    bool Ready(const std::string& spotId, SpotKind kind) const;
    GameObject* Overlay();
    GameObject* SceneCanvas();
    HouseAdPump* PumpOf(GameObject* holder) const;
    void ClickFullScreen();
    void Notify(std::string_view message, const std::string& spotId) const;

    std::vector<NativeAd> ads_;
    std::map<std::string, Spot> spots_;
    std::string receiver_;
    Ref<GameObject> overlay_;      // survives scene changes: the card, kept requests
    Ref<GameObject> sceneCanvas_;  // goes with its scene: banners, the scene's requests
    HouseAdCard card_;
    AdInputGrace cardGrace_;
    std::string cardSpot_;
    size_t cardAd_ = 0;
    size_t fullScreenShows_ = 0;
    size_t bannerShows_ = 0;
    std::map<std::string, BannerView> banners_;
    int nextView_ = 1;
};

} // namespace pf
