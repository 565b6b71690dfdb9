// The fade to the next scene, the full-screen key, and the menu pictures.
#include <algorithm>
#include <set>

#include "art/MenuArt.h"
#include "flow/FadeController.h"
#include "flow/FullScreenOption.h"
#include "platform/engine/Time.h"
#include "platform/input/Key.h"
#include "platform/render/Window.h"
#include "tests/flow/FlowFixture.h"
#include "tests/render/RecordingScreen.h"

using namespace flow_test;

namespace {

// Builds a "first" scene whose only object carries a FadeController aimed at "second", plus an
// empty "third" for a change the fade has no part in. The tests step fixed 0.02-second frames and
// read the overlay's alpha through cover(), 0 being clear and 1 covered.
class FadeTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Register("first", [](pf::Engine& e) {
            e.CreateObject("Fade")->AddComponent<FadeController>([](FadeController& f) {
                f._NextScene = "second";
                f._FadeColor = {0.2f, 0.0f, 0.0f, 1.0f};
            });
        });
        RegisterEmpty("second");
        RegisterEmpty("third");
    }
    float cover() const { return gui->fade().color().a; }
};

} // namespace

TEST_F(FadeTest, FadesOutLoadsTheNextSceneFadesInAndRemovesItself) {
    Load("first");
    // 25 frames after the one Load already ran, so about half of a one-second fade-out; the
    // tolerance absorbs that extra frame.
    Seconds(0.5f);
    EXPECT_EQ(scene(), "first");
    EXPECT_NEAR(cover(), 0.5f, 0.05f);
    EXPECT_NEAR(gui->fade().color().r, 0.2f, 1e-4f) << "the component's colour";
    Seconds(0.6f);
    ASSERT_EQ(scene(), "second");
    EXPECT_TRUE(engine->FindObjectOfType<FadeController>() == nullptr) << "gone in the first frame of the new scene";
    // Covered through the 1-second delay, then clear over 1 second.
    Seconds(0.8f);
    // About 0.9 seconds into the new scene, still inside the delay. The component is already gone,
    // so the cover has to outlast it.
    EXPECT_FLOAT_EQ(cover(), 1.0f);
    // Now about 1.5 seconds in: one of delay and half of the clearing, hence 0.5.
    Seconds(0.6f);
    EXPECT_NEAR(cover(), 0.5f, 0.1f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(cover(), 0.0f);
    // It lived across exactly one change: the next one fades nothing.
    ASSERT_TRUE(engine->LoadScene("third"));
    // A leftover fade would have covered the screen by now, since fading out takes one second.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(cover(), 0.0f);
}

TEST_F(FadeTest, RunsOnTheFrameClockWhileTheGameIsPaused) {
    // The pause works on the engine's time scale, so a fade counting scaled time would fall behind
    // the 1.1 seconds given below.
    pf::FPPause::Set(true);
    Load("first");
    Seconds(1.1f);
    EXPECT_EQ(scene(), "second");
}

namespace {

class FullScreenTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Register("menu", [this](pf::Engine& e) {
            e.CreateObject("Option")->AddComponent<FullScreenOption>([this](FullScreenOption& o) {
                o.screen = screen;
                o.defaultResolution = {1280.9f, 720.5f};  // cut toward zero
            });
        });
        Load("menu");
    }
    void Press(pf::Key key) {
        Frame({pf::test::KeyEvent(key, true)});
        Frame({pf::test::KeyEvent(key, false)});
    }
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>(true);  // the game starts full screen here
};

} // namespace

TEST_F(FullScreenTest, F5SwitchesBetweenAWindowAndFullScreen) {
    Press(pf::Key::F5);
    Press(pf::Key::F5);
    Press(pf::Key::F6);  // another key does nothing
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"window 1280x720", "full screen"}));
    Frame({pf::test::KeyEvent(pf::Key::F5, true)});
    Frames(5);  // held down: one switch, not one a frame
    EXPECT_EQ(screen->calls.size(), 3u);
}

TEST_F(FullScreenTest, F11SwitchesAsF5Does) {
    Press(pf::Key::F11);
    Press(pf::Key::F11);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"window 1280x720", "full screen"}));
}

TEST(WindowFitTest, AWindowLargerThanTheWorkAreaShrinksKeepingItsShape) {
    struct Case {
        glm::ivec2 want, room, got;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 690}, {1226, 690}},   // a 1280 x 720 screen with a 30 px panel
        {{1280, 720}, {1920, 1050}, {1280, 720}},  // room enough: as asked
        {{1280, 720}, {800, 1200}, {800, 450}},    // a portrait screen
        {{1280, 720}, {0, 0}, {1280, 720}},        // nothing known of the display
        {{1280, 720}, {40, 30}, {64, 64}},         // never smaller than a usable window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf::Window::FitInside(c.want, c.room), c.got) << c.room.x << " x " << c.room.y;
    }
}

TEST(MenuArtTest, PicturesAreOpaqueSixteenByNineAndTheSameEveryRun) {
    std::vector<pf::Image> pictures = menu_art::MakeStoryPictures();
    ASSERT_GE(pictures.size(), 3u);
    pictures.push_back(menu_art::MakeTitlePicture());
    pictures.push_back(menu_art::MakeAreaMapPicture());
    pictures.push_back(menu_art::MakeEndingPicture());
    // Identical pictures collapse into one entry, so the sizes match only if all differ.
    std::set<std::vector<uint8_t>> distinct;
    for (const pf::Image& p : pictures) {
        ASSERT_EQ(p.width(), menu_art::kWidth);
        ASSERT_EQ(p.height(), menu_art::kHeight);
        std::set<uint32_t> colours;
        bool opaque = true;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                pf::Rgba c = p.At(x, y);
                opaque = opaque && c.a == 255;
                // Packs red, green and blue into one number: 1, 2, 3 becomes 0x010203.
                colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        EXPECT_TRUE(opaque);
        EXPECT_GT(colours.size(), 50u) << "a painted scene, not a flat fill";
        distinct.insert(p.bytes());
    }
    EXPECT_EQ(distinct.size(), pictures.size()) << "every picture its own";
    EXPECT_EQ(menu_art::MakeStoryPictures()[1].bytes(), pictures[1].bytes());
    // Title, map and ending were appended in that order, so the title is third from the end: index
    // 3 of 6 with three story pictures.
    EXPECT_EQ(menu_art::MakeTitlePicture().bytes(), pictures[pictures.size() - 3].bytes());
}

// The title and the menu's buttons lie over the middle of the title picture: no dark
// mark of the picture may run under them. The title spans about 440..850 x 120..180
// of a 1280 x 720 screen and the buttons 510..770 x 370..640; at a quarter that is
// x 110..212, y 135..150 and x 127..193, y 20..88 of the picture (y up).
TEST(MenuArtTest, NothingDarkRunsUnderTheTitleOrTheButtons) {
    const pf::Image title = menu_art::MakeTitlePicture();
    struct Area {
        const char* what;
        int x0, x1, y0, y1;
    } areas[] = {{"the title", 104, 218, 125, 158}, {"the buttons", 122, 198, 16, 92}};
    for (const Area& a : areas) {
        int dark = 0;
        for (int y = a.y0; y < a.y1; ++y)
            for (int x = a.x0; x < a.x1; ++x) {
                const pf::Rgba c = title.At(x, y);
                if (std::max({c.r, c.g, c.b}) < 24) ++dark;
            }
        EXPECT_EQ(dark, 0) << a.what;
    }
}
