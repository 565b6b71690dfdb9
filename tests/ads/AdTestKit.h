#pragma once
// A fresh engine with our house ads installed from settings and ads texts of the
// test's own, a network the test switches on and off, and an opener that only notes
// what it was given. Taps go through the real hit test on a 1280 x 720 screen, the
// size the house ads lay out for without a GUI.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdRuntime.h"
#include "platform/ads/HouseAdContent.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/ads/NativeAdFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/WidgetTree.h"

namespace pf::test {

inline constexpr glm::vec2 kAdScreen{1280.0f, 720.0f};

inline constexpr const char* kTestAdSettings =
    "publisher_id = 11\n"
    "media_id_1 = 21\n"
    "media_id_2 = 22\n"
    "inter_spot = 31\n"
    "banner_spot = 32\n"
    "native_spot = 33\n"
    "wall_spot = 34\n"
    "store_url = https://store.example/cubeclaw\n";

inline constexpr const char* kTestNativeAds =
    "First ad | one | Us | cube | https://ads.example/first\n"
    "Second ad | two | Them | claws\n";

class AdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        links = std::make_shared<LinkOpener>([this] { return networkUp; },
                                             [this](const std::string& url) {
                                                 opened.push_back(url);
                                                 return true;
                                             });
        AdSettingsResult parsed = ParseAdSettings(kTestAdSettings);
        ASSERT_TRUE(parsed.settings);
        auto sdk = std::make_unique<HouseAdSdk>(ParseNativeAds(kTestNativeAds).ads, parsed.settings->storeUrl, links);
        house = sdk.get();
        AdRuntime::Install(std::make_unique<AdRuntime>(*parsed.settings, std::move(sdk), links));
    }
    void TearDown() override {
        AdRuntime::Reset();
        Log::SetEcho(true);
    }

    void Frame() { engine.Step(1.0f / 60.0f); }
    // Past an advert's first half second, when it starts taking presses.
    void Settle() {
        for (int i = 0; i < 32; ++i) Frame();
    }

    // Presses and releases on the front-most widget of an object of that name; false
    // when none is on screen or the press did not click a widget.
    bool Tap(std::string_view name) {
        WidgetTree tree = WidgetTree::Build(engine, kAdScreen);
        std::optional<glm::vec2> at = tree.FindClickable(name);
        if (!at) return false;
        PointerRouter router;
        router.Down(kMousePointer, *at, tree);
        return router.Up(kMousePointer, *at, WidgetTree::Build(engine, kAdScreen));
    }

    // The info lines written since the last Clear(), in order.
    static std::vector<std::string> InfoLines() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::Lines()) {
            if (l.level == LogLevel::Info) out.push_back(l.text);
        }
        return out;
    }
    static int Errors() {
        int n = 0;
        for (const LogLine& l : Log::Lines()) n += l.level == LogLevel::Error;
        return n;
    }

    Engine engine;
    bool networkUp = true;
    std::vector<std::string> opened;
    std::shared_ptr<LinkOpener> links;
    HouseAdSdk* house = nullptr;
};

} // namespace pf::test
