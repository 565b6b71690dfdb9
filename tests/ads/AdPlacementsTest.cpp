// The game's placements over the house ads, as the scene builders set them up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_imobbile_inter.h"
#include "ads/ad_imobile_banner.h"
#include "ads/ad_imobile_nativeWide.h"
#include "ads/ad_imobile_wall.h"
#include "ads/ad_myadd1.h"
#include "scenes/SceneAds.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "tests/ads/AdTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

class AdPlacementsTest : public AdFixture {
protected:
    bool CardShowing() const { return house->card().root && house->card().root->activeInHierarchy(); }
};

} // namespace

TEST_F(AdPlacementsTest, InterstitialRegistersItsSpotAndReceiverThenShowsOnRequest) {
    scene_ads::AddInterstitial(engine);
    // No frame has run yet, so the spot is registered and started while the object is being built.
    // The whole list is compared, so an extra info line or another order fails.
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"ads: register fullscreen spot 31 (publisher 11, media 21)",
                                                     "ads: event receiver ad_imobbile_inter", "ads: start spot 31"}));
    EXPECT_FALSE(CardShowing());
    ad_imobbile_inter* ad = ad_imobbile_inter::Ins();
    ASSERT_NE(ad, nullptr);
    ad->DoShow();
    EXPECT_TRUE(Log::Contains("ads: show fullscreen spot 31"));
    EXPECT_TRUE(CardShowing());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(AdPlacementsTest, CopiesRegisterBeforeTheyGoButTheWallKeepsEveryCopy) {
    engine.RegisterScene("menu", [](Engine& e) {
        for (int i = 0; i < 2; ++i) {
            scene_ads::AddInterstitial(e);
            scene_ads::AddBanner(e);
            scene_ads::AddAdWall(e, nullptr, {0, float(i) * 60.0f});
        }
    });
    engine.LoadScene("menu");
    EXPECT_EQ(engine.FindObjectsOfType<ad_imobbile_inter>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<ad_imobile_banner>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<ad_imobile_wall>().size(), 2u);
    struct Line {
        const char* text;
        int count;
    };
    // A count of 2 shows that the copy which goes has registered and started its spot first. The
    // space after some spot numbers ends the id, so a longer number with the same first digits
    // would not match.
    for (const Line& l : {Line{"ads: register fullscreen spot 31 ", 2}, Line{"ads: start spot 31", 2},
                          Line{"ads: register inline spot 32 ", 2}, Line{"ads: show inline spot 32 ", 2},
                          Line{"ads: register fullscreen spot 34 ", 2}, Line{"ads: start spot 34", 2}}) {
        EXPECT_EQ(Log::Count(l.text), l.count) << l.text;
    }
    // The banner must outlast the copy that asked for it, so the surplus placement may not take it
    // down when it goes.
    EXPECT_NE(house->bannerOf("32"), nullptr);
    // One banner and two walls make 3; a second view for spot 32 would make 4.
    EXPECT_EQ(engine.FindObjectsOfType<Button>().size(), 3u) << "one banner view and the two walls' buttons";
}

TEST_F(AdPlacementsTest, DontDestoryKeepsTheFirstPlacementAndEverySceneStillGetsItsBanner) {
    for (bool keep : {false, true}) {
        // Both rounds use the same engine, so registering menu again has to replace its builder.
        // keep is captured by value and stays fixed for the round.
        engine.RegisterScene("menu", [keep](Engine& e) {
            scene_ads::AddInterstitial(e, keep);
            scene_ads::AddBanner(e, keep);
        });
        engine.RegisterScene("story", [](Engine& e) {
            scene_ads::AddInterstitial(e);
            scene_ads::AddBanner(e);
        });
        engine.LoadScene("menu");
        Frame();  // Start marks the objects
        // With keep false these two objects leave with the menu scene and the pointers go stale,
        // so only the keep branch below may use them.
        ad_imobbile_inter* inter = ad_imobbile_inter::Ins();
        ad_imobile_banner* banner = ad_imobile_banner::Ins();
        Log::Clear();
        engine.LoadScene("story");
        // The story's own placements have not started yet; a kept one has.
        EXPECT_EQ(ad_imobbile_inter::Ins()->isStarted(), keep);
        EXPECT_EQ(ad_imobile_banner::Ins()->isStarted(), keep);
        EXPECT_EQ(engine.FindObjectsOfType<ad_imobbile_inter>().size(), 1u);
        EXPECT_EQ(engine.FindObjectsOfType<ad_imobile_banner>().size(), 1u);
        // One start in either round: without keep it is the story's own interstitial, with keep it
        // is the copy that gives way to the kept one.
        EXPECT_EQ(Log::Count("ads: start spot 31"), 1) << "the copy started its spot all the same";
        EXPECT_NE(house->bannerOf("32"), nullptr) << "the story scene shows a banner";
        if (keep) {
            // Leave a clean scene for the next round: persistent objects outlive scenes.
            engine.Destroy(inter->gameObject());
            engine.Destroy(banner->gameObject());
        }
    }
}

TEST_F(AdPlacementsTest, NativePanelClickedBeforeItsDataHidesAndTheLateDataFillsItHidden) {
    ad_imobile_nativeWide* panel = scene_ads::AddNativePanel(engine, nullptr, {0, -250});
    Frame();  // Start: register, start, ask
    EXPECT_TRUE(Log::Contains("ads: register inline spot 33 (publisher 11, media 22)"));
    EXPECT_TRUE(Log::Contains("ads: request native ad data spot 33"));
    EXPECT_EQ(panel->AdTitle->text, "");

    EXPECT_TRUE(Tap("ad_imobile_nativeWide"));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Delivery goes on for a hidden panel: the texts and the picture are filled in, and filling
    // must not switch the panel back on.
    Frame();
    EXPECT_TRUE(Log::Contains("ads: native ad data spot 33: 2 ads"));
    EXPECT_EQ(panel->AdTitle->text, "First ad");
    EXPECT_EQ(panel->AdDescription->text, "one");
    EXPECT_EQ(panel->AdSponcered->text, "Us");
    EXPECT_NE(panel->AdImage->texture, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "filled, still hidden";
    EXPECT_TRUE(opened.empty());
}

TEST_F(AdPlacementsTest, NativePanelCloseButtonOnlyHidesAndAClickOnTheFilledPanelOpensTheAd) {
    ad_imobile_nativeWide* panel = scene_ads::AddNativePanel(engine, nullptr, {0, -250});
    // The first frame runs Start and asks for the data, the second delivers it; after one frame
    // the title would still be empty.
    Frame();
    Frame();
    ASSERT_EQ(panel->AdTitle->text, "First ad");

    EXPECT_TRUE(Tap("btnAdClose"));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(opened.empty());

    panel->gameObject()->SetActive(true);
    // Settle runs 32 frames of 1/60 second, about 0.53 seconds, which passes the half second in
    // which an advert ignores presses.
    Settle();
    EXPECT_TRUE(Tap("ad_imobile_nativeWide"));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // One entry only: btnAdClose opened nothing, while the click on the panel both hid it and
    // followed the link.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://ads.example/first"}));

    // Any other sender leaves the panel alone.
    panel->gameObject()->SetActive(true);
    panel->OnBtnClick(engine.CreateObject("btnOther"));
    panel->OnBtnClick(nullptr);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(AdPlacementsTest, AdWallShowsOnItsButton) {
    scene_ads::AddAdWall(engine, nullptr, {-500, -300});
    EXPECT_TRUE(Log::Contains("ads: start spot 34"));
    EXPECT_FALSE(CardShowing());
    EXPECT_TRUE(Tap("btnAdWall"));
    EXPECT_TRUE(Log::Contains("ads: show fullscreen spot 34"));
    EXPECT_TRUE(CardShowing());
}

TEST_F(AdPlacementsTest, StoreButtonOpensTheStorePageOnlyWithANetwork) {
    scene_ads::AddStoreButton(engine, nullptr, {500, -300});
    // The opener asks for networkUp at each press, so flipping it works on a button that already
    // exists. The button still takes the press, hence Tap is true; it is the opener that refuses.
    networkUp = false;
    EXPECT_TRUE(Tap("btnStore"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Log::Contains("ads: no network, not opening https://store.example/cubeclaw"));
    networkUp = true;
    EXPECT_TRUE(Tap("btnStore"));
    // Exactly one entry: the press made without a network is dropped, not kept and opened once the
    // network is back.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/cubeclaw"}));
}

TEST_F(AdPlacementsTest, WithTheAdsOffEveryPlacementIsBuiltAndDoesNothing) {
    AdRuntime::Install(nullptr);
    // The runtime just replaced owned the SDK that house points to, so the pointer is cleared with
    // it. CardShowing would dereference null from here on.
    house = nullptr;
    scene_ads::AddInterstitial(engine)->DoShow();
    scene_ads::AddBanner(engine);
    ad_imobile_nativeWide* panel = scene_ads::AddNativePanel(engine, nullptr, {0, -250});
    scene_ads::AddAdWall(engine, nullptr, {-500, -300});
    scene_ads::AddStoreButton(engine, nullptr, {500, -300});
    // Two frames are enough for a native request and its answer, so a panel that still asked would
    // show up in the lines compared below.
    Frame();
    Frame();
    EXPECT_TRUE(Tap("btnAdWall"));
    EXPECT_TRUE(Tap("btnStore"));
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"ads: store button: the ads are off"}));
    EXPECT_EQ(Errors(), 0);
    EXPECT_EQ(engine.Find("HouseAdOverlay"), nullptr);
    EXPECT_EQ(engine.Find("HouseAdScene"), nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "an empty ad panel is not left on screen";
    EXPECT_TRUE(opened.empty());
}
