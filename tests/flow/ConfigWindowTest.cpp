// The configuration window as the play scene builds it: the volume slider, the
// button-size slider that only touch play has, Resume, save-and-exit, and the
// settings saves on closing the window (the volume always, full volume too).
#include <cmath>

#include "flow/MenuKit.h"
#include "flow/G_WndConfigHandler.h"
#include "flow/WndController.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetTree.h"
#include "tests/flow/ConfigWindowFixture.h"

using namespace flow_test;

namespace {

class ConfigWindowTest : public ConfigWindowFixture {
protected:
    G_WndConfigHandler& handler() { return *G_WndConfigHandler::Ins(); }
    // Presses the slider and drags to the point that picks `value` (beyond the end
    // for the ends themselves), then lets go.
    void SlideTo(const char* slider, float value) {
        pf::WidgetTree tree = pf::WidgetTree::Build(*engine, gui->screenSize());
        const pf::WidgetEntry* entry = tree.Find(Find(slider)->GetComponent<pf::Slider>());
        ASSERT_NE(entry, nullptr) << slider << " is not on screen";
        const pf::UIRect r = entry->rect;
        const int y = int(r.center().y);
        const int press = int(r.center().x);
        const int target = value >= 1.0f ? int(r.max.x) + 20 : int(std::lround(r.min.x + value * r.size().x));
        using pf::test::Motion;
        using pf::test::MouseButton;
        Frame({Motion(press, y, 0, 0), MouseButton(pf::kPointerLeft, true, press, y)});
        Frame({Motion(target, y, target - press, 0)});
        Frame({MouseButton(pf::kPointerLeft, false, target, y)});
    }
    std::optional<float> storedVolume() { return store().FindFloat("volume"); }
    // Where a widget shows now, in window pixels.
    pf::UIRect RectOf(const char* name) {
        pf::WidgetTree tree = pf::WidgetTree::Build(*engine, gui->screenSize());
        const pf::WidgetEntry* entry = tree.Find(Find(name)->GetComponent<pf::Widget>());
        EXPECT_NE(entry, nullptr) << name << " is not on screen";
        return entry ? entry->rect : pf::UIRect{};
    }
};

} // namespace

TEST_F(ConfigWindowTest, StartBringsTheVolumeSliderToTheStoredVolume) {
    store().SetFloat("volume", 0.8f);
    OpenWindow();
    EXPECT_FLOAT_EQ(masterVolume(), 0.8f);
    EXPECT_FLOAT_EQ(handler().volumeSlider()->value(), 0.8f);
}

TEST_F(ConfigWindowTest, MovingTheVolumeSliderSetsAndLogsTheMasterVolume) {
    OpenWindow();
    SlideTo("sldVolume", 0.25f);
    EXPECT_FLOAT_EQ(masterVolume(), 0.25f);
    EXPECT_TRUE(pf::Log::Contains("set volume : 0.25"));
}

TEST_F(ConfigWindowTest, ClosingTheWindowSavesTheVolumeFullVolumeIncluded) {
    for (float volume : {0.25f, 1.0f}) {
        SCOPED_TRACE(volume);
        OpenWindow();
        SlideTo("sldVolume", volume);
        Click("Resume");
        Frame();  // the window controller hides the window: the settings are saved
        EXPECT_FALSE(Shown("wndConfig"));
        ASSERT_TRUE(storedVolume().has_value());
        EXPECT_FLOAT_EQ(*storedVolume(), volume);
        // What the next run finds: loading the settings gives the same volume back.
        audio->SetMasterVolume(0.5f);
        data().ConfigData_LoadSave(true);
        EXPECT_FLOAT_EQ(masterVolume(), volume);
    }
}

TEST_F(ConfigWindowTest, WithoutTouchControlsTheButtonSizeSliderAndItsCaptionAreHidden) {
    OpenWindow();
    EXPECT_FALSE(Shown("sldButtonScale"));
    EXPECT_FALSE(Shown("lblButtonScale"));
    EXPECT_TRUE(Shown("sldVolume"));
    EXPECT_TRUE(Shown("lblVolume"));
    handler().OnButtonScaleValueChange(0.9f);  // nothing to scale: nothing happens
    EXPECT_FALSE(store().HasKey("_buttonScaleRange"));
}

TEST_F(ConfigWindowTest, InTouchPlayTheButtonSizeSliderScalesTheControls) {
    input.SetForceTouch(true);
    store().SetFloat("_buttonScaleRange", 0.3f);
    OpenWindow();
    ASSERT_TRUE(Shown("sldButtonScale"));
    EXPECT_EQ(handler()._tc, &input.touchControls());
    EXPECT_FLOAT_EQ(handler().buttonScaleSlider()->value(), 0.3f) << "brought up to the stored scale";
    SlideTo("sldButtonScale", 0.75f);
    EXPECT_FLOAT_EQ(input.touchControls().buttonScale(), 0.75f);
    Click("Resume");
    Frame();
    EXPECT_FLOAT_EQ(store().GetFloat("_buttonScaleRange", 0.0f), 0.75f);
}

// A touch screen plugged in during play: the next opening shows the row, with the
// player's stored scale (not the controls' default, which must not overwrite it).
TEST_F(ConfigWindowTest, TouchPlayBecomingPossibleLaterBringsTheButtonSizeRow) {
    store().SetFloat("_buttonScaleRange", 0.3f);
    OpenWindow();
    ASSERT_FALSE(Shown("sldButtonScale"));
    Click("Resume");
    Frame();
    input.SetForceTouch(true);  // as a touch screen showing up does
    data().ConfigData_LoadSave(false);  // a save meanwhile (the scene ending)
    EXPECT_FLOAT_EQ(store().GetFloat("_buttonScaleRange", 0.0f), 0.3f);
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    Frame();
    ASSERT_TRUE(Shown("wndConfig"));
    EXPECT_TRUE(Shown("sldButtonScale"));
    EXPECT_TRUE(Shown("lblButtonScale"));
    EXPECT_FLOAT_EQ(input.touchControls().buttonScale(), 0.3f);
    EXPECT_FLOAT_EQ(handler().buttonScaleSlider()->value(), 0.3f);
    Click("Resume");
    Frame();
    EXPECT_FLOAT_EQ(store().GetFloat("_buttonScaleRange", 0.0f), 0.3f);
}

TEST_F(ConfigWindowTest, ResumeGoesBackToPlayAndEndsThePause) {
    OpenWindow();
    Click("Resume");
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY);
    EXPECT_FALSE(pf::FPPause::Get());

    // Resume without a pause still sets GAMEPLAY and leaves the pause off.
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    Frame();
    ASSERT_TRUE(Shown("wndConfig"));
    Click("Resume");
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY);
    EXPECT_FALSE(pf::FPPause::Get());
}

TEST_F(ConfigWindowTest, SaveAndExitGoesToTheTitleThenShowsTheAdAndKeepsConfigAndThePause) {
    OpenWindow();
    SlideTo("sldVolume", 0.4f);
    pf::Log::Clear();
    Click("SaveExit");
    EXPECT_EQ(scene(), "scene_mainmenu");
    // The ad was asked for while the play scene still ran, in the frame whose end
    // brought the title menu: right after the scene change was requested.
    EXPECT_EQ(adsShownIn, std::vector<std::string>{"play"});
    EXPECT_EQ(pf::Log::Count("ConfigData Save"), 2) << "the button's save and the window's on leaving its scene";
    EXPECT_FLOAT_EQ(*storedVolume(), 0.4f);
    EXPECT_EQ(state(), GAME_STATE::CONFIG) << "left as it was";
    EXPECT_TRUE(pf::FPPause::Get());

    // The next visit opens with the window shown and the game still paused.
    Load("play");
    EXPECT_TRUE(Shown("wndConfig"));
    EXPECT_TRUE(pf::FPPause::Get());
}

// Without touch play the window closes up over the hidden button-size row: the rows
// below the volume follow it at the spacing they have under the button-size row,
// the window's top edge comes down with its title, and what lies below stays put.
TEST_F(ConfigWindowTest, TheWindowClosesUpOverTheHiddenButtonSizeRowAndOpensForIt) {
    store().SetFloat("_buttonScaleRange", 0.3f);
    OpenWindow();
    ASSERT_FALSE(Shown("sldButtonScale"));
    const pf::UIRect bare[] = {RectOf("sldVolume"), RectOf("lblFieldOfView"), RectOf("lblConfigTitle"),
                               RectOf("wndConfig"), RectOf("Resume")};
    Click("Resume");
    Frame();
    input.SetForceTouch(true);
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    Frame();
    ASSERT_TRUE(Shown("sldButtonScale"));
    const pf::UIRect volume = RectOf("sldVolume"), scale = RectOf("sldButtonScale"), fov = RectOf("lblFieldOfView");
    const pf::UIRect title = RectOf("lblConfigTitle"), window = RectOf("wndConfig"), resume = RectOf("Resume");

    EXPECT_FLOAT_EQ(fov.min.y - bare[0].max.y, fov.min.y - scale.max.y) << "the volume sits where the row was";
    EXPECT_GT(scale.min.y, volume.max.y) << "with the row shown, it lies between the volume and the rows below";
    EXPECT_FLOAT_EQ(bare[1].min.y, fov.min.y) << "the rows below stay put";
    EXPECT_FLOAT_EQ(bare[4].min.y, resume.min.y);
    EXPECT_FLOAT_EQ(bare[3].max.y, window.max.y) << "the bottom edge stays put";
    const float shift = volume.min.y - bare[0].min.y;
    EXPECT_LT(shift, 0.0f) << "the volume goes up to make room for the row";
    EXPECT_FLOAT_EQ(title.min.y - bare[2].min.y, shift) << "the title goes with it";
    EXPECT_FLOAT_EQ(window.min.y - bare[3].min.y, shift) << "and so does the window's top edge";
    EXPECT_GT(title.min.y, window.min.y);
    EXPECT_GT(bare[2].min.y, bare[3].min.y);
}
