#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/engine/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ads/HouseAdAnchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UiScale.h"
#include "tests/input/InputEvents.h"
#include "tests/ui/UiTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

GuiOptions OnDisplay(float dpi) {
    GuiOptions o;
    o.displayDpi = dpi;
    return o;
}

// Every test here starts and ends without a stored choice: the store is the real
// settings store of the test run's data folder.
class UiScaleTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        KeyValueStore::Default().DeleteKey(UiScale::kStoreKey);
    }
    void TearDown() override { KeyValueStore::Default().DeleteKey(UiScale::kStoreKey); }

    std::unique_ptr<GuiSystem> StartGui(float dpi) {
        auto gui = std::make_unique<GuiSystem>(nullptr, nullptr, OnDisplay(dpi));
        gui->SetScreenSize(kScreen);
        engine.AddSystem(gui.get());
        return gui;
    }
    void Click(GuiSystem& gui, glm::vec2 at) {
        gui.HandleEvent(MouseButton(pf::kPointerLeft, true, int(at.x), int(at.y)));
        gui.HandleEvent(MouseButton(pf::kPointerLeft, false, int(at.x), int(at.y)));
        engine.Step(0.02f);
    }
};

} // namespace

TEST(UiScaleRules, FollowingTheDisplayIsDpiOver96KeptWithinOneToThree) {
    struct Case {
        float dpi, scale;
    } cases[] = {
        {96.0f, 1.0f}, {144.0f, 1.5f}, {192.0f, 2.0f}, {240.0f, 2.5f},
        {72.0f, 1.0f},   // a low-density display does not shrink the GUI
        {400.0f, 3.0f},  // nor does a huge figure blow it up past 3
        {0.0f, 1.0f}, {-96.0f, 1.0f}, {kNaN, 1.0f}, {kInf, 1.0f},  // SDL could not tell
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(UiScale::FromDpi(c.dpi), c.scale) << c.dpi;
}

TEST(UiScaleRules, APlayersSettingOverridesTheDisplayWithinItsRange) {
    struct Case {
        float setting, dpi, stored, used;
    } cases[] = {
        {0.0f, 192.0f, 0.0f, 2.0f},      // follow the display
        {1.25f, 192.0f, 1.25f, 1.25f},   // smaller than the display would make it
        {1.5f, 96.0f, 1.5f, 1.5f},
        {0.75f, 96.0f, 0.75f, 0.75f},    // the setting may go below 1, following may not
        {0.5f, 96.0f, 0.75f, 0.75f},
        {9.0f, 96.0f, 2.0f, 2.0f},
        {-1.0f, 144.0f, 0.0f, 1.5f},
        {kNaN, 144.0f, 0.0f, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UiScale::NormalizeSetting(c.setting), c.stored) << c.setting;
        EXPECT_FLOAT_EQ(UiScale::Resolve(c.setting, c.dpi), c.used) << c.setting << " at " << c.dpi;
    }
}

TEST_F(UiScaleTest, TheSettingIsStoredAtOnceAndReadBackByTheNextRun) {
    auto gui = StartGui(192.0f);
    EXPECT_FLOAT_EQ(gui->displayDpi(), 192.0f);
    EXPECT_FLOAT_EQ(gui->uiScaleSetting(), 0.0f);
    EXPECT_FLOAT_EQ(gui->uiScale(), 2.0f) << "nothing stored: follows the display";

    gui->SetUiScaleSetting(1.25f);
    EXPECT_FLOAT_EQ(gui->uiScale(), 1.25f) << "applies at once";
    EXPECT_EQ(KeyValueStore::Default().FindFloat(UiScale::kStoreKey), 1.25f);

    // The next run: the store opened afresh from its file, a new GUI on another display.
    gui.reset();
    KeyValueStore::Default().Close();
    gui = StartGui(96.0f);
    EXPECT_FLOAT_EQ(gui->uiScaleSetting(), 1.25f);
    EXPECT_FLOAT_EQ(gui->uiScale(), 1.25f);

    gui->SetUiScaleSetting(0.0f);
    EXPECT_FLOAT_EQ(gui->uiScale(), 1.0f) << "back to following a 96 dpi display";
    EXPECT_EQ(KeyValueStore::Default().FindFloat(UiScale::kStoreKey), 0.0f);

    // A value from elsewhere (an old build, a hand edit) is brought into range.
    gui.reset();
    KeyValueStore::Default().SetFloat(UiScale::kStoreKey, 7.0f);
    gui = StartGui(96.0f);
    EXPECT_FLOAT_EQ(gui->uiScale(), 2.0f);
    gui.reset();
    KeyValueStore::Default().SetInt(UiScale::kStoreKey, 2);  // a whole number: the number it names
    gui = StartGui(144.0f);
    EXPECT_FLOAT_EQ(gui->uiScale(), 2.0f);
    gui.reset();
    KeyValueStore::Default().SetString(UiScale::kStoreKey, "2");  // no number: as if absent
    gui = StartGui(144.0f);
    EXPECT_FLOAT_EQ(gui->uiScale(), 1.5f);
}

TEST_F(UiScaleTest, PixelCanvasesGrowWithTheScaleAndThePointerHitsWhatIsDrawn) {
    auto gui = StartGui(192.0f);
    std::vector<std::string> clicks;
    Button* b = Add<Button>("btn", {100, -50}, {80, 40});
    b->AddClick([&](const ClickArgs&) { clicks.push_back("btn"); });
    // A canvas laid out for a reference size fits the window and ignores the scale.
    GameObject* menu = engine.CreateObject("Menu");
    menu->AddComponent<UIRoot>([](UIRoot& r) { r.referenceResolution = {1600, 1200}; });
    GameObject* fitted = engine.CreateObject("fitted", menu);
    fitted->transform().localPosition = {-400, 300, 0};
    Button* f = fitted->AddComponent<Button>([](Button& w) { w.size = {200, 100}; });

    // At 2 the button is 160 × 80 around (400 + 200, 300 + 100).
    WidgetTree tree = gui->BuildTree();
    ASSERT_NE(tree.Find(b), nullptr);
    EXPECT_TRUE(RectNear(tree.Find(b)->rect, {520, 360}, {680, 440}));
    EXPECT_FLOAT_EQ(tree.Find(b)->pixelsPerUnit, 2.0f) << "its text scales with it";
    EXPECT_TRUE(RectNear(tree.Find(f)->rect, {150, 125}, {250, 175})) << "half size, as at any scale";
    // Game code that maps the pointer into the canvas (the inventory cursor) agrees.
    glm::vec2 canvasPoint = canvas->ScreenToCanvas({600, 400}, kScreen);
    EXPECT_FLOAT_EQ(canvasPoint.x, 100.0f);
    EXPECT_FLOAT_EQ(canvasPoint.y, -50.0f);

    struct Case {
        glm::vec2 at;
        bool clicks;
    } atTwo[] = {
        {{675, 435}, true},   // inside only at scale 2
        {{525, 365}, true},
        {{465, 335}, false},  // inside only at scale 1
        {{685, 400}, false},
    };
    for (const Case& c : atTwo) {
        clicks.clear();
        Click(*gui, c.at);
        EXPECT_EQ(!clicks.empty(), c.clicks) << c.at.x << "," << c.at.y;
    }

    // Changed at run time: the next press already meets the new size.
    gui->SetUiScaleSetting(1.0f);
    clicks.clear();
    Click(*gui, {465, 335});
    EXPECT_EQ(clicks.size(), 1u);
    Click(*gui, {675, 435});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiScaleTest, ImGuisFontAndStyleFollowTheScaleFromTheNextFrame) {
    auto gui = StartGui(96.0f);
    engine.Step(0.02f);
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    const float fontAtOne = font->FontSize;
    const float paddingAtOne = ImGui::GetStyle().WindowPadding.x;
    EXPECT_FLOAT_EQ(fontAtOne, 20.0f);

    struct Case {
        float setting, scale;
    } cases[] = {{2.0f, 2.0f}, {0.75f, 0.75f}, {0.0f, 1.0f}, {1.5f, 1.5f}};
    for (const Case& c : cases) {
        gui->SetUiScaleSetting(c.setting);
        engine.Step(0.02f);
        EXPECT_FLOAT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FontSize, fontAtOne * c.scale) << c.setting;
        EXPECT_NEAR(ImGui::GetStyle().WindowPadding.x, paddingAtOne * c.scale, 0.01f)
            << c.setting << ": the style is rebuilt, not scaled again and again";
    }
}

// A banner kept at an edge of the window stays there at any interface scale.
TEST_F(UiScaleTest, AnAnchoredAdBannerStaysOnTheWindowEdgeAtScaleTwo) {
    std::unique_ptr<GuiSystem> gui = StartGui(192.0f);
    ASSERT_FLOAT_EQ(gui->uiScale(), 2.0f);

    GameObject* canvas = engine.CreateObject("AdCanvas");
    canvas->AddComponent<UIRoot>();
    GameObject* banner = engine.CreateObject("Banner", canvas);
    Widget* w = banner->AddComponent<TextureWidget>([](TextureWidget& t) { t.size = {320.0f, 50.0f}; });
    HouseAdAnchor* anchor =
        banner->AddComponent<HouseAdAnchor>([](HouseAdAnchor& a) { a.vertical = AdAlignV::Bottom; });
    EXPECT_EQ(anchor->CanvasSize(), kScreen / 2.0f);
    engine.Step(0.02f);
    // Its bottom edge on the window's: half the canvas height down, less half its own.
    EXPECT_FLOAT_EQ(w->transform().position().y, -(kScreen.y / 2.0f / 2.0f - 25.0f));
}
