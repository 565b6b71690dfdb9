// The interface-size row the configuration window can hold, on a canvas of its own.
#include <gtest/gtest.h>

#include "flow/config/ConfigUiScaleRow.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiScale.h"
#include "tests/ui/UiTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

// The default key-value store is shared by the whole process, so the scale key is deleted before
// and after each test; a leftover value would decide the next test's starting scale.
class ConfigUiScaleRowTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        KeyValueStore::Default().DeleteKey(UiScale::kStoreKey);
    }
    void TearDown() override { KeyValueStore::Default().DeleteKey(UiScale::kStoreKey); }

    void Build(GuiSystem& gui) {
        gui.SetScreenSize(kScreen);
        AddUiScaleRow(engine, *canvasObject, *canvasObject, 100.0f, 0);
        slider = engine.Find("sldUiScale")->GetComponent<Slider>();
        follow = engine.Find("tglUiScaleAuto")->GetComponent<Toggle>();
    }
    // Empty when the key is absent, which differs from a stored 0.
    std::optional<float> Stored() { return KeyValueStore::Default().FindFloat(UiScale::kStoreKey); }

    Slider* slider = nullptr;
    Toggle* follow = nullptr;
};

GuiOptions OnDisplay(float dpi) {
    GuiOptions o;
    o.displayDpi = dpi;
    return o;
}

} // namespace

TEST_F(ConfigUiScaleRowTest, TheSliderSetsTheScaleAndTheBoxGoesBackToTheDisplay) {
    GuiSystem gui(nullptr, nullptr, OnDisplay(336.0f));  // follows at 3, past the slider's end
    Build(gui);
    EXPECT_TRUE(follow->isOn());
    EXPECT_FLOAT_EQ(slider->value(), 2.0f) << "shows the followed scale as far as it goes";

    // SetValue notifies, so one move applies the scale, stores it and clears the box.
    slider->SetValue(1.25f);
    EXPECT_FLOAT_EQ(gui.uiScale(), 1.25f);
    EXPECT_EQ(Stored(), 1.25f);
    EXPECT_FALSE(follow->isOn());

    follow->SetIsOn(true);
    EXPECT_FLOAT_EQ(gui.uiScale(), 3.0f);
    // A stored 0 stands for following the display, so the earlier 1.25 is not kept.
    EXPECT_EQ(Stored(), 0.0f);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);

    // Moves the slider without running its handler, so the scale is still the followed one until
    // the box is cleared and takes up 1.5.
    slider->SetValueWithoutNotify(1.5f);
    follow->SetIsOn(false);
    EXPECT_FLOAT_EQ(gui.uiScale(), 1.5f) << "clearing the box keeps the slider's size";
    EXPECT_EQ(Stored(), 1.5f);
}

TEST_F(ConfigUiScaleRowTest, ARowBuiltLaterShowsTheStoredChoice) {
    // Stored before the GUI system is built, so the choice must win over the display's density
    // from the start, and the row must open with the box clear.
    KeyValueStore::Default().SetFloat(UiScale::kStoreKey, 0.75f);
    GuiSystem gui(nullptr, nullptr, OnDisplay(192.0f));
    Build(gui);
    EXPECT_FALSE(follow->isOn());
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(gui.uiScale(), 0.75f);
}
