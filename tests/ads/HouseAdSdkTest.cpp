// Our house-ads SDK: its books of spots, the full-screen card, banners and native
// ad data, and the lines it writes for every call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"
#include "tests/ads/AdTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

// Notes the named messages its object gets, with the spot id they carry.
class MessageLog : public ComponentT<MessageLog> {
public:
    std::vector<std::string> got;
    bool OnMessage(std::string_view name, const MessageArg& arg) override {
        // The pointer form of any_cast gives null instead of throwing when the argument holds no
        // string; the entry then ends in a question mark and a comparison with the expected list
        // fails visibly.
        const std::string* spot = std::any_cast<std::string>(&arg);
        got.push_back(std::string(name) + " " + (spot ? *spot : "?"));
        return true;
    }
};

// Runs a function once, in its first per-frame pass.
class RunOnce : public ComponentT<RunOnce> {
public:
    std::function<void()> fn;
    void Update() override {
        // The function is moved out before it is called, and fn is then cleared because a
        // moved-from std::function may hold anything. A new fn set during the call would be lost
        // to that clearing.
        if (auto f = std::move(fn)) f();
        fn = nullptr;
    }
};

class HouseAdSdkTest : public AdFixture {
protected:
    // The order matters: Start on an unregistered spot is an error, and so is showing one that was
    // not started.
    void ReadyFullScreen(const std::string& spot) {
        house->RegisterSpotFullScreen("11", "21", spot);
        house->Start(spot);
    }
    void ReadyInline(const std::string& spot) {
        house->RegisterSpotInline("11", "22", spot);
        house->Start(spot);
    }
    bool CardShowing() const { return house->card().root && house->card().root->activeInHierarchy(); }
};

} // namespace

TEST_F(HouseAdSdkTest, EveryCallWritesItsInfoLine) {
    // Spot 40 is registered here and once more in the table, so the table's row also shows that a
    // repeat is accepted without an error.
    house->RegisterSpotInline("11", "22", "40");
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // The rows share one SDK and build on each other: register before start, start before show,
    // show before close, request before the frame that delivers. They cannot be reordered freely.
    const Case cases[] = {
        {[&] { house->RegisterSpotFullScreen("11", "21", "123456"); },
         "ads: register fullscreen spot 123456 (publisher 11, media 21)"},
        {[&] { house->RegisterSpotInline("11", "22", "40"); }, "ads: register inline spot 40 (publisher 11, media 22)"},
        {[&] { house->SetEventReceiver("ad_imobbile_inter"); }, "ads: event receiver ad_imobbile_inter"},
        {[&] { house->Start("123456"); }, "ads: start spot 123456"},
        {[&] { house->Start("40"); }, "ads: start spot 40"},
        {[&] { house->ShowFullScreen("123456"); }, "ads: show fullscreen spot 123456"},
        {[&] { house->CloseFullScreen(); }, "ads: close fullscreen spot 123456"},
        {[&] { house->ShowInline("40", AdType::Banner, AdAlignH::Center, AdAlignV::Top); },
         "ads: show inline spot 40 as banner at top center"},
        {[&] { house->GetNativeAdData("40", nullptr, false); }, "ads: request native ad data spot 40"},
        {[&] { Frame(); }, "ads: native ad data spot 40: 2 ads"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        c.call();
        const std::vector<std::string> lines = InfoLines();
        // Only the first line is compared, so a call may write more after it; the assertion keeps
        // front() off an empty list.
        ASSERT_FALSE(lines.empty()) << c.line;
        EXPECT_EQ(lines.front(), c.line);
        EXPECT_EQ(Errors(), 0) << c.line;
    }
}

TEST_F(HouseAdSdkTest, ShowsNothingForASpotThatIsNotRegisteredAsThatKindOrNotStarted) {
    house->RegisterSpotInline("11", "22", "40");
    house->Start("40");
    house->RegisterSpotFullScreen("11", "21", "50");  // never started
    struct Case {
        std::function<void()> call;
        const char* error;
    };
    // Spot 50 fails ShowInline on two counts, wrong kind and not started. The kind is reported and
    // the error count stays 1, so the first failing check ends the call.
    const Case cases[] = {
        {[&] { house->ShowFullScreen("99"); }, "ads: spot 99 is not registered"},
        {[&] { house->ShowFullScreen("40"); }, "ads: spot 40 is not registered as fullscreen"},
        {[&] { house->ShowFullScreen("50"); }, "ads: spot 50 is not started"},
        {[&] { house->ShowInline("50", AdType::Banner, AdAlignH::Center, AdAlignV::Top); },
         "ads: spot 50 is not registered as inline"},
        {[&] { house->GetNativeAdData("99", nullptr, false); }, "ads: spot 99 is not registered"},
        {[&] { house->Start("98"); }, "ads: spot 98 is not registered"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        c.call();
        EXPECT_TRUE(Log::Contains(c.error)) << c.error;
        EXPECT_EQ(Errors(), 1) << c.error;
    }
    Frame();
    EXPECT_FALSE(CardShowing());
    EXPECT_EQ(house->bannerOf("50"), nullptr);
    EXPECT_EQ(engine.Find("HouseAdBanner 50"), nullptr);
}

TEST_F(HouseAdSdkTest, FullScreenCardCoversTheGameAndItsCloseButtonHidesIt) {
    // A button of the game's own under the card.
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<UIRoot>();
    int gameClicks = 0;
    GameObject* gameButton = engine.CreateObject("btnGame", canvas);
    gameButton->transform().localPosition = {-500.0f, -300.0f, 0.0f};  // clear of the card, under the backdrop
    gameButton->AddComponent<Button>()->AddClick([&](const ClickArgs&) { ++gameClicks; });
    // The SDK is given a name, not a pointer, so this object must be called exactly what
    // SetEventReceiver is told.
    MessageLog* receiver = engine.CreateObject("receiver")->AddComponent<MessageLog>();
    house->SetEventReceiver("receiver");
    ReadyFullScreen("31");

    house->ShowFullScreen("31");
    Frame();
    ASSERT_TRUE(CardShowing());
    EXPECT_EQ(house->card().title->text, "First ad");
    EXPECT_EQ(house->card().picture->texture, house->ads()[0].image);
    EXPECT_FALSE(Tap("btnGame")) << "the press lands on the card's backdrop";
    EXPECT_EQ(gameClicks, 0);

    // Its first half second the card takes no press: the click meant for the game
    // under it (the story's last page) neither opens the ad nor closes it.
    EXPECT_TRUE(Tap("HouseAdFullScreen"));
    // Tap tells only that a widget was clicked, so it is true even for a press the card ignores;
    // the checks after it show that nothing came of it.
    EXPECT_TRUE(Tap("btnAdClose"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(CardShowing());
    EXPECT_TRUE(Log::Contains("ads: close: ignored, the advert has only just appeared"));
    Settle();
    EXPECT_TRUE(Tap("HouseAdFullScreen"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://ads.example/first"}));
    EXPECT_TRUE(CardShowing()) << "following the ad leaves the card up";

    EXPECT_TRUE(Tap("btnAdClose"));
    EXPECT_FALSE(CardShowing());
    EXPECT_TRUE(Log::Contains("ads: close fullscreen spot 31"));
    EXPECT_TRUE(Tap("btnGame"));
    EXPECT_EQ(gameClicks, 1);
    // The whole list is compared, so the two presses ignored at the start must have sent no
    // OnAdClicked or OnAdClosed.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"OnAdShown 31", "OnAdClicked 31", "OnAdClosed 31"}));

    // The next show takes the next ad, whose link falls back to the store page.
    house->ShowFullScreen("31");
    ASSERT_TRUE(CardShowing());
    EXPECT_EQ(house->card().title->text, "Second ad");
    Settle();
    EXPECT_TRUE(Tap("HouseAdFullScreen"));
    // The second line of kTestNativeAds has four fields where the first has five; without a link
    // of its own the ad opens store_url.
    EXPECT_EQ(opened.back(), "https://store.example/cubeclaw");

    networkUp = false;
    EXPECT_TRUE(Tap("HouseAdFullScreen"));
    EXPECT_EQ(opened.size(), 2u) << "no network, nothing opened";
}

TEST_F(HouseAdSdkTest, CardShownRightAfterASceneChangeRequestStaysUpInTheNextScene) {
    engine.RegisterScene("config", [](Engine& e) { e.CreateObject("configWindow"); });
    engine.RegisterScene("title", [](Engine& e) { e.CreateObject("titleMenu"); });
    engine.LoadScene("config");
    ReadyFullScreen("31");
    // Both calls run inside a component's Update, so the card is shown while the scene change is
    // still pending. The inner lambda uses only fixture members, which outlive the frame it runs
    // in.
    engine.CreateObject("saveAndExit")->AddComponent<RunOnce>([&](RunOnce& r) {
        r.fn = [&] {
            engine.LoadScene("title");
            house->ShowFullScreen("31");
        };
    });
    // The first frame runs the function and the second leaves time for the scene change to finish.
    Frame();
    Frame();
    EXPECT_EQ(engine.sceneName(), "title");
    // The old scene's window is gone, so the card has lived through a real change and not one that
    // failed to happen.
    EXPECT_EQ(engine.Find("configWindow"), nullptr);
    EXPECT_TRUE(CardShowing());
    Settle();
    EXPECT_TRUE(Tap("btnAdClose"));
    EXPECT_FALSE(CardShowing());
}

TEST_F(HouseAdSdkTest, BannersSitAtTheAskedEdgeAndKeepTheirViewWhileTheSceneLasts) {
    struct Case {
        const char* spot;
        AdType type;
        AdAlignH h;
        AdAlignV v;
        glm::vec2 centre;  // canvas units, y up, on 1280 x 720
        glm::vec2 size;
    };
    // Centres follow from half the screen, 640 by 360, less half the banner. At the top 360 - 25 =
    // 335; at the bottom left -640 + 160 = -480 and -360 + 50 = -310; at the right 640 - 150 =
    // 490. All are whole numbers, so the floats compare exactly.
    const Case cases[] = {
        {"60", AdType::Banner, AdAlignH::Center, AdAlignV::Top, {0, 335}, {320, 50}},
        {"61", AdType::BigBanner, AdAlignH::Left, AdAlignV::Bottom, {-480, -310}, {320, 100}},
        {"62", AdType::MediumRectangle, AdAlignH::Right, AdAlignV::Middle, {490, 0}, {300, 250}},
    };
    engine.RegisterScene("next", [](Engine&) {});
    for (const Case& c : cases) {
        ReadyInline(c.spot);
        const int view = house->ShowInline(c.spot, c.type, c.h, c.v);
        EXPECT_GT(view, 0);
        EXPECT_EQ(house->ShowInline(c.spot, c.type, c.h, c.v), view) << "a spot on screen keeps its view";
        GameObject* banner = house->bannerOf(c.spot);
        ASSERT_NE(banner, nullptr);
        const UIRect rect = banner->GetComponent<Button>()->canvasRect();
        EXPECT_EQ(rect.center(), c.centre) << c.spot;
        EXPECT_EQ(rect.size(), c.size) << c.spot;
    }
    EXPECT_EQ(engine.FindObjectsOfType<Button>().size(), 3u) << "three banners, no copies";

    // Clicking a banner follows its ad, once it has been up for half a second.
    EXPECT_TRUE(Tap("HouseAdBanner 60"));
    EXPECT_TRUE(opened.empty()) << "a banner took a press the moment it appeared";
    Settle();
    EXPECT_TRUE(Tap("HouseAdBanner 60"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://ads.example/first"}));

    // Banners go with their scene; shown again, the spot gets a new view.
    const int before = house->ShowInline("60", AdType::Banner, AdAlignH::Center, AdAlignV::Top);
    engine.LoadScene("next");
    // bannerOf must give null here, not a pointer to the object that went with the scene. The spot
    // itself stays registered and started, as the next show works without either call.
    EXPECT_EQ(house->bannerOf("60"), nullptr);
    EXPECT_GT(house->ShowInline("60", AdType::Banner, AdAlignH::Center, AdAlignV::Top), before);
    EXPECT_NE(house->bannerOf("60"), nullptr);
}

TEST_F(HouseAdSdkTest, NativeDataArrivesOnALaterFrameAndUnkeptRequestsGoWithTheirScene) {
    engine.RegisterScene("next", [](Engine&) {});
    ReadyInline("33");
    std::vector<NativeAd> got;
    int calls = 0;
    // The callback copies the list and writes to locals by reference, so each request must be
    // delivered or dropped before the test body ends.
    auto done = [&](const std::vector<NativeAd>& ads) {
        got = ads;
        ++calls;
    };
    house->GetNativeAdData("33", done, false);
    EXPECT_EQ(calls, 0) << "never inside the request";
    Frame();
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].title, "First ad");
    EXPECT_EQ(got[0].description, "one");
    EXPECT_EQ(got[1].sponsored, "Them");
    ASSERT_NE(got[1].image, nullptr);
    EXPECT_EQ(got[1].image->width(), kHouseAdPictureSize);
    Frame();
    EXPECT_EQ(calls, 1) << "delivered once";

    // The ad's click event on an object of the game's own, which has no button yet.
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<UIRoot>();
    GameObject* panel = engine.CreateObject("panel", canvas);
    panel->AddComponent<Label>([](Label& l) { l.size = {200, 60}; });
    got[1].AddClickEvent(*panel);
    EXPECT_TRUE(Tap("panel"));
    EXPECT_TRUE(opened.empty()) << "a native ad took a press the moment it was filled";
    Settle();
    EXPECT_TRUE(Tap("panel"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/cubeclaw"}));

    // A scene change drops what was asked without keeping the receiver.
    house->GetNativeAdData("33", done, false);
    // Both requests are pending when the scene changes. One call was counted before; the kept
    // request makes 2, and 3 would mean the other came too.
    house->GetNativeAdData("33", done, true);
    engine.LoadScene("next");
    Frame();
    Frame();
    EXPECT_EQ(calls, 2) << "only the kept request came";
}
