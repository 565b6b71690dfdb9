// The configuration window's display page: one click away from the window, it
// holds the interface size and the touch options, and each works from there.
#include <algorithm>
#include <cmath>

#include "app/PadSettings.h"
#include "platform/input/GamepadLayout.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Slider.h"
#include "tests/flow/ConfigWindowFixture.h"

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
