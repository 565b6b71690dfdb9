#pragma once
// The interstitial: a full-screen ad the game flow shows at two moments —
//   - after save-and-exit from the configuration window, right after the scene
//     change to the title menu was requested;
//   - after the last page of the picture story.
//
// How the scenes use it:
//   scene_ads::AddInterstitial(engine);            // once, in the scene's builder (scenes/SceneAds.h)
//   ...
//   engine.LoadScene("scene_mainmenu");            // save-and-exit: first the scene change,
//   if (ad_imobbile_inter* ad = ad_imobbile_inter::Ins()) ad->DoShow();   // then the ad
//
// Ins() logs "ad_imobbile_interis nothing" and gives null in a scene without one, so
// check it. DoShow() never fails the caller: with the ads off it does nothing, and
// the SDK's problems are error lines. The ad shown stays up across the requested
// scene change until the player closes it (its close button is "btnAdClose").
//
// With _dontDestory the placement's object survives scene changes; the copy in each
// later scene registers and starts the spot again and then removes itself.
#include <string>

#include "ads/AdPlacementIds.h"
#include "core/SingletonComponent.h"

class ad_imobbile_inter : public SingletonComponent<ad_imobbile_inter> {
public:
    bool _dontDestory = false;

    static const std::string& IMOBILE_INTERSTITIAL_PID() { return ad_ids::Interstitial().publisherId; }
    static const std::string& IMOBILE_INTERSTITIAL_MID() { return ad_ids::Interstitial().mediaId; }
    static const std::string& IMOBILE_INTERSTITIAL_SID() { return ad_ids::Interstitial().spotId; }

    // The duplicate check, then: register the full-screen spot, make this object the
    // SDK's event receiver, start the spot.
    void Awake() override;
    void Start() override;

    // Shows the full-screen spot.
    void DoShow();
};
