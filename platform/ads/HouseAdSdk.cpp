/*
 * Shows the game's own ads and keeps the state behind them. The constructor turns each entry into
 * an ad with a texture and a click action. A spot must then be registered and started, because
 * every show or data request first passes Ready, which logs an error and refuses otherwise. Two
 * canvases carry the results: the overlay outlives scene changes and holds the one reused card,
 * while the scene canvas goes with its scene and holds the banners. Each canvas has its own pump,
 * so the choice of canvas also decides how long a waiting native ad request lives.
 */
#include "platform/ads/HouseAdSdk.h"

#include "platform/ads/HouseAdContent.h"
#include "platform/ads/HouseAdPump.h"
#include "platform/ads/LinkOpener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"

namespace pf {

namespace {

// Above every canvas of the game's own.
constexpr int kOverlayOrder = 1000;
// Below the overlay's 1000, so the full-screen card also covers the inline banners.
constexpr int kSceneOrder = 900;

std::string_view NameOf(AdType t) {
    switch (t) {
    case AdType::Banner: return "banner";
    case AdType::BigBanner: return "big banner";
    case AdType::MediumRectangle: return "medium rectangle";
    }
    return "?";
}
std::string_view NameOf(AdAlignH a) { return a == AdAlignH::Left ? "left" : a == AdAlignH::Right ? "right" : "center"; }
std::string_view NameOf(AdAlignV a) { return a == AdAlignV::Top ? "top" : a == AdAlignV::Bottom ? "bottom" : "middle"; }

// With an empty list the built-in ad stands in, so ads_ holds at least one ad. The `% ads_.size()`
// in ShowFullScreen and ShowInline relies on that: it would divide by zero otherwise.
std::vector<NativeAdEntry> OrBuiltIn(const std::vector<NativeAdEntry>& ads) {
    if (!ads.empty()) return ads;
    return {HouseAdContent::Get().builtInAd()};
}

// The pump sits on the canvas itself, where PumpOf looks it up.
GameObject* MakeCanvas(Engine& engine, const char* name, int order) {
    GameObject* o = engine.CreateObject(name);
    o->AddComponent<UIRoot>([order](UIRoot& r) { r.sortOrder = order; });
    o->AddComponent<HouseAdPump>();
    return o;
}

} // namespace

HouseAdSdk::HouseAdSdk(const std::vector<NativeAdEntry>& ads, const std::string& storeUrl,
                       std::shared_ptr<const LinkOpener> links) {
    std::map<std::string, std::shared_ptr<Texture>> pictures;
    for (const NativeAdEntry& e : OrBuiltIn(ads)) {
        // A reference into the map, null the first time a key turns up. Entries that name the same
        // picture share one texture: three ads with keys cube, cube and sword paint two.
        std::shared_ptr<Texture>& picture = pictures[e.picture];
        if (!picture) picture = std::make_shared<Texture>(HouseAdContent::Get().PaintPicture(e.picture), TextureWrap::Clamp);
        const std::string url = e.link.empty() ? storeUrl : e.link;
        // The opener, not this SDK, is what a click needs: an ad handed to the game
        // stays usable whatever becomes of the SDK.
        ads_.push_back({e.title, e.description, e.sponsored, picture, [links, url] {
                            if (links) links->Open(url);
                        }});
    }
}

// --- registration -----------------------------------------------------------------

void HouseAdSdk::RegisterSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                        const std::string& spotId) {
    Register(SpotKind::FullScreen, publisherId, mediaId, spotId);
}

void HouseAdSdk::RegisterSpotInline(const std::string& publisherId, const std::string& mediaId,
                                    const std::string& spotId) {
    Register(SpotKind::Inline, publisherId, mediaId, spotId);
}

// Both kinds share one map keyed by spot id, so registering an id as the other kind replaces the
// first. The new record is not started, and Ready refuses it until Start is called again.
void HouseAdSdk::Register(SpotKind kind, const std::string& publisherId, const std::string& mediaId,
                          const std::string& spotId) {
    Log::Info(std::string("ads: register ") + (kind == SpotKind::FullScreen ? "fullscreen" : "inline") + " spot " +
              spotId + " (publisher " + publisherId + ", media " + mediaId + ")");
    // Registering again (a scene's copy of a placement) starts over, as a new spot.
    spots_[spotId] = Spot{kind, publisherId, mediaId, false};
}

void HouseAdSdk::SetEventReceiver(const std::string& objectName) {
    Log::Info("ads: event receiver " + objectName);
    receiver_ = objectName;
}

void HouseAdSdk::Start(const std::string& spotId) {
    Log::Info("ads: start spot " + spotId);
    auto it = spots_.find(spotId);
    if (it == spots_.end()) {
        Log::Error("ads: spot " + spotId + " is not registered");
        return;
    }
    it->second.started = true;
}

// Checks in order and logs only the first failure: unknown id, wrong kind, not started. The later
// tests read the found record, so the unknown id has to be ruled out first.
bool HouseAdSdk::Ready(const std::string& spotId, SpotKind kind) const {
    auto it = spots_.find(spotId);
    const char* wanted = kind == SpotKind::FullScreen ? "fullscreen" : "inline";
    if (it == spots_.end()) Log::Error("ads: spot " + spotId + " is not registered");
    else if (it->second.kind != kind) Log::Error("ads: spot " + spotId + " is not registered as " + wanted);
    else if (!it->second.started) Log::Error("ads: spot " + spotId + " is not started");
    else return true;
    return false;
}

// --- full screen -------------------------------------------------------------------

void HouseAdSdk::ShowFullScreen(const std::string& spotId) {
    Log::Info("ads: show fullscreen spot " + spotId);
    if (!Ready(spotId, SpotKind::FullScreen)) return;
    GameObject* overlay = Overlay();
    if (!overlay) return;
    // Null before the first show and after Overlay had to make a new canvas. The clicks are
    // therefore bound once per card; the handlers read cardSpot_ and cardAd_ when pressed, so they
    // serve whichever spot the card shows then.
    if (!card_.root) {
        card_ = BuildHouseAdCard(overlay->engine(), *overlay);
        card_.close->AddClick(*this, "CloseAd", {}, [this](const ClickArgs&) {
            if (cardGrace_.Accepts("close")) CloseFullScreen();
        });
        card_.ad->AddClick(*this, "OpenAd", {}, [this](const ClickArgs&) {
            if (cardGrace_.Accepts("click fullscreen spot " + cardSpot_)) ClickFullScreen();
        });
    }
    cardSpot_ = spotId;
    // Takes the ads in turn: with three ads, successive shows use 0, 1, 2, 0. A refused show
    // returns earlier and uses up no turn.
    cardAd_ = fullScreenShows_++ % ads_.size();
    ShowInCard(card_, ads_[cardAd_]);
    // One grace serves the reused card, so it has to start afresh with every show.
    cardGrace_.Shown();
    Notify("OnAdShown", spotId);
}

void HouseAdSdk::CloseFullScreen() {
    // Closing a card that is not up does nothing, so no second "OnAdClosed" goes out. The card is
    // only hidden, ready for the next show.
    if (!fullScreenShowing()) return;
    Log::Info("ads: close fullscreen spot " + cardSpot_);
    card_.root->SetActive(false);
    Notify("OnAdClosed", cardSpot_);
}

bool HouseAdSdk::fullScreenShowing() const { return card_.root && card_.root->activeSelf(); }

// The receiver hears of the click before the page is opened, and also when the opener then refuses
// the link. The card stays up until CloseFullScreen.
void HouseAdSdk::ClickFullScreen() {
    Log::Info("ads: click fullscreen spot " + cardSpot_);
    Notify("OnAdClicked", cardSpot_);
    if (ads_[cardAd_].open) ads_[cardAd_].open();
}

// --- inline ------------------------------------------------------------------------

int HouseAdSdk::ShowInline(const std::string& spotId, AdType type, AdAlignH horizontal, AdAlignV vertical) {
    Log::Info("ads: show inline spot " + spotId + " as " + std::string(NameOf(type)) + " at " +
              std::string(NameOf(vertical)) + " " + std::string(NameOf(horizontal)));
    if (!Ready(spotId, SpotKind::Inline)) return -1;
    BannerView& view = banners_[spotId];
    // A banner still on screen stays as it is, whatever type and alignment this call asks for.
    // Once it has gone with its scene the reference is null, and a new one is built below.
    if (view.object) return view.number;
    GameObject* canvas = SceneCanvas();
    if (!canvas) return -1;
    // Banners take their turns from their own counter, apart from the full-screen one.
    const NativeAd& ad = ads_[bannerShows_++ % ads_.size()];
    Button* banner = BuildHouseAdBanner(canvas->engine(), *canvas, "HouseAdBanner " + spotId, ad, type,
                                        horizontal, vertical);
    // Each banner has a grace of its own, held by pointer so that it lives as long as the click
    // handler that uses it.
    auto grace = std::make_shared<AdInputGrace>();
    grace->Shown();
    banner->AddClick(*this, "OpenAd", {}, [spotId, grace, open = ad.open](const ClickArgs&) {
        if (!grace->Accepts("click inline spot " + spotId)) return;
        Log::Info("ads: click inline spot " + spotId);
        if (open) open();
    });
    // Numbers start at 1 and are not reused, so a spot shown as view 1 gets a higher number when
    // rebuilt in the next scene. -1 is left to mean failure.
    view = {banner->gameObject(), nextView_++};
    return view.number;
}

GameObject* HouseAdSdk::bannerOf(const std::string& spotId) const {
    auto it = banners_.find(spotId);
    return it == banners_.end() ? nullptr : it->second.object.get();
}

// --- native ------------------------------------------------------------------------

void HouseAdSdk::GetNativeAdData(const std::string& spotId, NativeAdCallback done, bool keepReceiver) {
    Log::Info("ads: request native ad data spot " + spotId + (keepReceiver ? " (kept across scenes)" : ""));
    // A refused request is only logged: `done` is not called, now or later.
    if (!Ready(spotId, SpotKind::Inline)) return;
    HouseAdPump* pump = PumpOf(keepReceiver ? Overlay() : SceneCanvas());
    if (!pump) return;
    // The delivery carries its own copy of the ads, so it reads nothing from this SDK when it
    // runs.
    pump->Post([spotId, done = std::move(done), ads = ads_] {
        Log::Info("ads: native ad data spot " + spotId + ": " + std::to_string(ads.size()) + " ads");
        if (done) done(ads);
    });
}

// --- objects of our own -------------------------------------------------------------

GameObject* HouseAdSdk::Overlay() {
    if (overlay_) return overlay_.get();
    if (!Engine::Exists()) {
        Log::Error("ads: no engine to show ads in");
        return nullptr;
    }
    GameObject* o = MakeCanvas(Engine::Get(), "HouseAdOverlay", kOverlayOrder);
    // Without this the card and the kept requests would go with the scene.
    Engine::Get().DontDestroyOnLoad(o);
    overlay_ = o;
    // Any old card belonged to the former overlay; clearing it makes ShowFullScreen build one on
    // this canvas.
    card_ = {};
    return o;
}

GameObject* HouseAdSdk::SceneCanvas() {
    // Null again after its scene has gone, so the first use in a new scene makes a new canvas.
    if (sceneCanvas_) return sceneCanvas_.get();
    if (!Engine::Exists()) {
        Log::Error("ads: no engine to show ads in");
        return nullptr;
    }
    sceneCanvas_ = MakeCanvas(Engine::Get(), "HouseAdScene", kSceneOrder);
    return sceneCanvas_.get();
}

HouseAdPump* HouseAdSdk::PumpOf(GameObject* holder) const {
    return holder ? holder->GetComponent<HouseAdPump>() : nullptr;
}

void HouseAdSdk::Notify(std::string_view message, const std::string& spotId) const {
    // The receiver is kept by name and looked up for each message, so an object created after
    // SetEventReceiver can still be found.
    if (receiver_.empty() || !Engine::Exists()) return;
    // A missing receiver is no error: the game defines no handlers of its own.
    if (GameObject* o = Engine::Get().Find(receiver_)) o->SendMessage(message, spotId);
}

} // namespace pf
