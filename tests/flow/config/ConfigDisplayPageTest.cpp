// The configuration window's display page: one click away from the window, it
// holds the interface size and the touch options, and each works from there.
#include <algorithm>
#include <cmath>

#include "flow/config/ConfigDisplayPage.h"
#include "flow/config/FrameRateSetting.h"
#include "flow/config/PadSettings.h"
#include "flow/config/ViewSettings.h"
#include "world/G_ModifyTerrain.h"
#include "platform/input/GamepadLayout.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetTree.h"
#include "platform/engine/GameObject.h"
#include "tests/flow/ConfigWindowFixture.h"
#include "tests/render/RecordingScreen.h"

using namespace flow_test;

namespace {

class ConfigDisplayPageTest : public ConfigWindowFixture {
protected:
    void SetUp() override {
        ConfigWindowFixture::SetUp();
        OpenWindow();
    }
};

TEST_F(ConfigDisplayPageTest, OpensFromTheWindowAndItsRowsWork) {
    EXPECT_FALSE(Shown("wndDisplay"));
    Click("btnDisplay");
    ASSERT_TRUE(Shown("wndDisplay"));
    EXPECT_TRUE(Shown("sldUiScale"));

    Click("tglCentreCrosshair");
    EXPECT_EQ(store().FindInt("touch.centreCrosshair"), std::optional<int32_t>(1));
    Click("tglUiScaleAuto");  // on by default: now the player's own size
    Click("tglUiScaleAuto");  // and back to following the display
    EXPECT_EQ(store().FindFloat("ui.scale"), std::optional<float>(0.0f));

    // The sticks' dead zone: stored under its own key and on the live pads at once.
    pf::InputSystem input;
    pf::Slider* deadZone = Find("sldDeadZone")->GetComponent<pf::Slider>();
    EXPECT_FLOAT_EQ(deadZone->value(), pf::GamepadLayout::kDefaultDeadZone);
    deadZone->SetValue(0.35f);
    EXPECT_EQ(store().FindFloat(PadSettings::kDeadZoneKey), std::optional<float>(0.35f));
    EXPECT_FLOAT_EQ(input.gamepads().deadZone(), 0.35f);

    // The view distance: stored, whole units, and on the live streaming at once.
    pf::Slider* view = Find("sldViewDistance")->GetComponent<pf::Slider>();
    EXPECT_FLOAT_EQ(view->value(), ViewSettings::kDefaultDistance);
    G_ModifyTerrain* terrain = engine->CreateObject("Terrain")->AddComponent<G_ModifyTerrain>();
    view->SetValue(80.4f);
    EXPECT_EQ(store().FindFloat(ViewSettings::kDistanceKey), std::optional<float>(80.0f));
    EXPECT_FLOAT_EQ(terrain->loadDistance, 80.0f);
    EXPECT_FLOAT_EQ(terrain->unloadDistance, 80.0f + ViewSettings::kUnloadMargin);
    // The 3D resolution: stored, keeping the distance.
    pf::Slider* scale = Find("sldRenderScale")->GetComponent<pf::Slider>();
    EXPECT_FLOAT_EQ(scale->value(), 1.0f);
    scale->SetValue(0.75f);
    EXPECT_EQ(store().FindFloat(ViewSettings::kScaleKey), std::optional<float>(0.75f));
    EXPECT_EQ(store().FindFloat(ViewSettings::kDistanceKey), std::optional<float>(80.0f));

    Click("btnDisplayBack");
    EXPECT_FALSE(Shown("wndDisplay"));
    EXPECT_TRUE(Shown("wndConfig"));
}

// The window's handler takes its first two sliders for the volume and the button
// size; the page's slider must come after them.
// What is stored comes back within range; what is not a number gives the default.
TEST(PadSettingsStore, LoadKeepsTheDeadZoneWithinRange) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    struct Case {
        float stored, loaded;
    } cases[] = {{0.1f, 0.1f}, {0.0f, 0.0f}, {-0.3f, 0.0f}, {0.9f, PadSettings::kMaxDeadZone}, {NAN, pf::GamepadLayout::kDefaultDeadZone}};
    for (const Case& c : cases) {
        store.SetFloat(PadSettings::kDeadZoneKey, c.stored);
        EXPECT_FLOAT_EQ(PadSettings::Load(store).deadZone, c.loaded) << c.stored;
    }
    store.DeleteKey(PadSettings::kDeadZoneKey);
    EXPECT_FLOAT_EQ(PadSettings::Load(store).deadZone, pf::GamepadLayout::kDefaultDeadZone);
}

// The stored distance and scale come back within range; the distance sets the band and the fog
// (today's 32 / 48 and 24 / 46 by default).
TEST(ViewSettingsStore, LoadKeepsTheDistanceWithinRangeAndSetsBandAndFog) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    struct Case {
        float stored, loaded;
    } cases[] = {{64.0f, 64.0f}, {2.0f, ViewSettings::kMinDistance}, {1e6f, ViewSettings::kMaxDistance},
                 {NAN, ViewSettings::kDefaultDistance}};
    for (const Case& c : cases) {
        store.SetFloat(ViewSettings::kDistanceKey, c.stored);
        EXPECT_FLOAT_EQ(ViewSettings::Load(store).distance, c.loaded) << c.stored;
    }
    // A distance given for the run wins over the stored one and leaves it stored.
    store.SetFloat(ViewSettings::kDistanceKey, 64.0f);
    ViewSettings::SetRunDistance(192.0f);
    EXPECT_FLOAT_EQ(ViewSettings::Load(store).distance, 192.0f);
    ViewSettings::SetRunDistance(0.0f);
    EXPECT_FLOAT_EQ(ViewSettings::Load(store).distance, 64.0f);
    const Case scales[] = {{0.7f, 0.7f}, {0.1f, ViewSettings::kMinScale}, {4.0f, 1.0f}, {NAN, 1.0f}};
    for (const Case& c : scales) {
        store.SetFloat(ViewSettings::kScaleKey, c.stored);
        EXPECT_FLOAT_EQ(ViewSettings::Load(store).renderScale, c.loaded) << c.stored;
    }
    store.DeleteKey(ViewSettings::kDistanceKey);
    store.DeleteKey(ViewSettings::kScaleKey);
    const ViewSettings view = ViewSettings::Load(store);
    G_ModifyTerrain terrain;
    pf::Lighting light;
    view.ApplyTo(terrain);
    view.ApplyTo(light);
    EXPECT_FLOAT_EQ(terrain.loadDistance, G_ModifyTerrain::kLoadDistance);
    EXPECT_FLOAT_EQ(terrain.unloadDistance, G_ModifyTerrain::kUnloadDistance);
    EXPECT_FLOAT_EQ(light.fogStart, pf::Lighting{}.fogStart);
    EXPECT_FLOAT_EQ(light.fogEnd, pf::Lighting{}.fogEnd);
}

TEST_F(ConfigDisplayPageTest, TheWindowsFirstSlidersStayTheVolumeAndButtonSize) {
    pf::GameObject* window = Find("wndConfig");
    ASSERT_NE(window, nullptr);
    std::vector<std::string> names;
    for (pf::Slider* s : window->GetComponentsInChildren<pf::Slider>(true)) names.push_back(s->gameObject()->name);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "sldVolume");
    EXPECT_EQ(names[1], "sldButtonScale");
    EXPECT_NE(std::find(names.begin(), names.end(), "sldUiScale"), names.end());
}

} // namespace

// A script or a hand-edited store may write a number setting as a whole number
// ("setting view.distance 192"): it is that number, not the default.
TEST(NumberSettings, AWholeNumberIsTheNumberItNames) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    store.SetInt(ViewSettings::kDistanceKey, 192);
    EXPECT_FLOAT_EQ(ViewSettings::Load(store).distance, 192.0f);
    store.SetInt(ViewSettings::kDistanceKey, 1000);
    EXPECT_FLOAT_EQ(ViewSettings::Load(store).distance, ViewSettings::kMaxDistance) << "and kept within range";
    store.SetInt(ViewSettings::kScaleKey, 0);
    EXPECT_FLOAT_EQ(ViewSettings::Load(store).renderScale, ViewSettings::kMinScale);
    store.SetInt(PadSettings::kDeadZoneKey, 0);
    EXPECT_FLOAT_EQ(PadSettings::Load(store).deadZone, 0.0f);
    store.SetString(ViewSettings::kDistanceKey, "192");
    EXPECT_FLOAT_EQ(ViewSettings::Load(store).distance, ViewSettings::kDefaultDistance) << "a string is no number";
    for (const char* key : {ViewSettings::kDistanceKey, ViewSettings::kScaleKey, PadSettings::kDeadZoneKey})
        store.DeleteKey(key);
}

namespace {

TEST_F(ConfigDisplayPageTest, FullScreenAndTheFrameRateAreOnThePage) {
    auto screen = std::make_shared<RecordingScreen>();
    Find("wndDisplay")->GetComponent<ConfigDisplayPage>()->screen = screen;
    Click("btnDisplay");
    Click("tglFullScreen");
    Click("tglFullScreen");
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"full screen", "window 1280x720"}));
    // F11 elsewhere switched it: the box says so when next seen.
    screen->full = true;
    Frame();
    EXPECT_TRUE(Find("tglFullScreen")->GetComponent<pf::Toggle>()->isOn());

    EXPECT_EQ(Find("btnFrameRate")->GetComponent<pf::Button>()->text, "Vsync");
    Click("btnFrameRate");
    Click("btnFrameRate");
    EXPECT_EQ(Find("btnFrameRate")->GetComponent<pf::Button>()->text, "60 fps");
    EXPECT_EQ(store().GetInt(FrameRateSetting::kKey, 0), 60);
}

// Every widget of the settings window and its pages lies inside the window, and the
// window on the screen, down to a 320 x 480 phone held either way.
TEST_F(ConfigDisplayPageTest, TheWindowAndItsPagesFitEveryScreen) {
    for (const char* page : {"", "btnDisplay", "btnControls"}) {
        if (*page) Click(page);
        for (glm::vec2 screen : {glm::vec2(320, 480), glm::vec2(480, 320), glm::vec2(1280, 720)}) {
            SCOPED_TRACE(std::string(page) + " at " + std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
            // Widgets that take other places on an upright screen take them for this one.
            for (pf::PortraitPlace* place : engine->FindObjectsOfType<pf::PortraitPlace>()) place->Place(screen);
            const pf::WidgetTree tree = pf::WidgetTree::Build(*engine, screen);
            for (const pf::WidgetEntry& e : tree.entries()) {
                const pf::UIRect& r = e.rect;
                if (r.empty()) continue;
                EXPECT_GE(r.min.x, -0.5f) << e.widget->gameObject()->name;
                EXPECT_GE(r.min.y, -0.5f) << e.widget->gameObject()->name;
                EXPECT_LE(r.max.x, screen.x + 0.5f) << e.widget->gameObject()->name;
                EXPECT_LE(r.max.y, screen.y + 0.5f) << e.widget->gameObject()->name;
            }
        }
        if (*page) Click(std::string(page) == "btnDisplay" ? "btnDisplayBack" : "btnControlsBack");
    }
}

} // namespace
