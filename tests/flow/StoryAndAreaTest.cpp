// The opening story page by page, the area select, and the closing screens that go
// back to the title.
#include "scenes/FlowScenes.h"
#include "flow/MenuKit.h"
#include "scenes/SceneAds.h"
#include "flow/GUIMapSelectHandller.h"
#include "flow/SceneAutoAdvance.h"
#include "flow/SinarioController.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "tests/flow/FlowFixture.h"

using namespace flow_test;

namespace {

// Plays the scenes around the game itself: the story, the area select and the closing screens. The
// story tests mostly use a small scene with one picture and a controller, fed with as many pages
// as a test wants; the other fixtures load the game's own scene builders. Scenes that come next
// are mostly empty, since only their names are compared. Ads are not seen but recorded by the
// fixture, with the scene they were shown in.
class StoryTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterEmpty("after");
        Register("story", [this](pf::Engine& e) {
            scene_ads::AddInterstitial(e);
            pf::GameObject* canvas = menu_kit::Canvas(e, "StoryCanvas");
            pf::TextureWidget* page = menu_kit::AddPicture(e, *canvas, "StoryPicture", nullptr, {0, 0}, {100, 100});
            e.CreateObject("Story")->AddComponent<SinarioController>([&](SinarioController& s) {
                s._nextSceneName = "after";
                s._tgtUITexture = page;
                // Copied from the fixture as the scene is built, so Tell has to fill the pages
                // before it loads.
                s._SinarioTexture = pages;
            });
        });
    }
    void Tell(int pageCount) {
        pages.clear();
        // Each page is a texture object of its own, so comparing pointers tells which one is up;
        // the single pixel does not matter.
        for (int i = 0; i < pageCount; ++i) pages.push_back(std::make_shared<pf::Texture>(pf::Image(1, 1)));
        Load("story");
        // Points into the loaded scene, so it is good only until the story moves on.
        story = engine->FindObjectOfType<SinarioController>();
    }
    void ClickStory() {
        pf::Ref<SinarioController> s(story);
        // The click runs inside a frame, and only if the controller is still alive by then.
        InFrame([s] {
            if (s) s->OnClick();
        });
    }
    // Gives null when the picture has no texture, as in a story without pages.
    const pf::Texture* shown() { return Find("StoryPicture")->GetComponent<pf::TextureWidget>()->texture.get(); }

    std::vector<std::shared_ptr<pf::Texture>> pages;
    SinarioController* story = nullptr;
};

} // namespace

TEST_F(StoryTest, ThreePicturesTakeTwoClicksAndTheThirdMovesOnWithTheAd) {
    // Locked on purpose beforehand, so the later check shows that the story itself frees the
    // cursor for clicking.
    pf::Input::setCursorLocked(true);
    Tell(3);
    EXPECT_EQ(shown(), pages[0].get());
    EXPECT_FALSE(pf::Input::cursorLocked());
    ClickStory();
    EXPECT_EQ(shown(), pages[1].get());
    ClickStory();
    EXPECT_EQ(shown(), pages[2].get());
    // The last page is up but not yet clicked, so no ad may have been shown.
    EXPECT_TRUE(adsShownIn.empty());
    ClickStory();
    EXPECT_EQ(scene(), "after");
    EXPECT_EQ(adsShownIn, std::vector<std::string>{"story"}) << "shown once, as the story ends";
}

TEST_F(StoryTest, AfterTheEndFurtherClicksDoNothing) {
    Tell(1);
    // Both clicks land in one frame, before the scene change at its end.
    pf::Ref<SinarioController> s(story);
    // With one page, the first click already ends the story. The second must leave the count at 1
    // and must not ask for another ad.
    InFrame([s] {
        s->OnClick();
        s->OnClick();
        EXPECT_TRUE(s->_lastClicked);
        EXPECT_EQ(s->_iSinarioCount, 1);
    });
    EXPECT_EQ(scene(), "after");
    EXPECT_EQ(adsShownIn.size(), 1u);
}

TEST_F(StoryTest, AStoryWithoutPicturesMovesOnAtTheFirstClick) {
    Tell(0);
    EXPECT_EQ(shown(), nullptr);
    ClickStory();
    EXPECT_EQ(scene(), "after");
}

TEST_F(StoryTest, TheGamesStoryIsClickedThroughToTheAreaSelect) {
    Register("scene_event_op", scene_event_op::Build);
    RegisterEmpty("scene_map_select");
    Load("scene_event_op");
    // The count is read from the scene, so pages can be added without changing the test.
    const size_t pageCount = engine->FindObjectOfType<SinarioController>()->_SinarioTexture.size();
    ASSERT_GE(pageCount, 3u);
    // Starts at 1 because the first page is already up: with 3 pages, two clicks turn pages and
    // the third, after the loop, leaves.
    for (size_t i = 1; i < pageCount; ++i) {
        Click("StoryClick");
        EXPECT_EQ(scene(), "scene_event_op");
    }
    Click("StoryClick");
    EXPECT_EQ(scene(), "scene_map_select");
    EXPECT_EQ(adsShownIn, std::vector<std::string>{"scene_event_op"});
}

namespace {

// Loads the real area select during set-up, so each test begins with the marker in its starting
// place.
class AreaSelectTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Register("scene_map_select", scene_map_select::Build);
        RegisterEmpty("scene_game");
        Load("scene_map_select");
    }
    // Positions are compared exactly, so the marker has to take over the button's position and not
    // merely come near it.
    glm::vec3 at(const char* name) { return Find(name)->transform().position(); }
    int area() const { return G_GameState::Instance()._selectMap; }
};

} // namespace

TEST_F(AreaSelectTest, EachAreaButtonMovesTheMarkerAndChoosesItsArea) {
    EXPECT_EQ(at("SelectIcon"), at("eriaA")) << "the marker starts on the chosen area";
    // The last area is clicked first because area 0 is where the marker starts; a click there
    // would prove nothing yet.
    Click("eriaC");
    EXPECT_EQ(area(), 2);
    EXPECT_EQ(at("SelectIcon"), at("eriaC"));
    Click("eriaB");
    EXPECT_EQ(area(), 1);
    Click("eriaA");
    EXPECT_EQ(area(), 0);
    EXPECT_EQ(at("SelectIcon"), at("eriaA"));

    // Another object moves the marker but chooses nothing.
    G_GameState::Instance()._selectMap = 2;
    GUIMapSelectHandller* handler = engine->FindObjectOfType<GUIMapSelectHandller>();
    // Hands the handler an object that is no area button. The area was set to 2 just before, so a
    // wrong fall back to area 0 would show.
    InFrame([&] { handler->OnSelectMap(Find("Start")); });
    EXPECT_EQ(area(), 2);
    EXPECT_EQ(at("SelectIcon"), at("Start"));

    Click("Start");
    EXPECT_EQ(scene(), "scene_game");
}

namespace {

// Uses the real ending and credits scenes, with an empty title to arrive at.
class ClosingScreenTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Register("scene_ending", scene_ending::Build);
        Register("scene_credit", scene_credit::Build);
        RegisterEmpty("scene_mainmenu");
    }
};

} // namespace

TEST_F(ClosingScreenTest, EndingAndCreditsGoToTheTitleOnAClickOrAfterAWhileEvenWhilePaused) {
    struct Case {
        const char* scene;
        const char* clickArea;
        bool click;
    };
    // Both screens are tried with a click and with waiting alone, since either has to be enough to
    // leave.
    for (const Case& c : {Case{"scene_ending", "EndingClick", true}, Case{"scene_ending", "EndingClick", false},
                          Case{"scene_credit", "CreditClick", true}, Case{"scene_credit", "CreditClick", false}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.click ? " click" : " wait"));
        // With the game paused, the waiting and the fade finish only if they do not depend on game
        // time.
        pf::FPPause::Set(true);  // save-and-exit leaves the game paused
        Load(c.scene);
        const SceneAutoAdvance* next = engine->FindObjectOfType<SceneAutoAdvance>();
        if (c.click) {
            Click(c.clickArea);
        } else {
            // Stops 0.2 s before the screen's own waiting time; the 0.4 s that follow end 0.2 s
            // after it.
            Seconds(next->_waitSeconds - 0.2f);
            EXPECT_FALSE(next->advancing()) << "not before its time";
            Seconds(0.4f);
        }
        EXPECT_TRUE(next->advancing());
        // After waiting, the fade is now about 0.7 s old, so the scene has not changed; one more
        // second takes it past its end.
        Seconds(0.5f);
        EXPECT_EQ(scene(), c.scene) << "the fade-out takes its second";
        Seconds(1.0f);
        EXPECT_EQ(scene(), "scene_mainmenu");
        // Lifts the pause so that it does not outlast the test.
        pf::FPPause::Set(false);
    }
}

TEST_F(ClosingScreenTest, TheCreditsNameTheDevelopersAndTheLibraries) {
    Load("scene_credit");
    std::string all;
    // The line break between labels keeps a name from being matched across the end of one and the
    // start of the next.
    for (pf::Label* label : engine->FindObjectsOfType<pf::Label>()) all += label->text + "\n";
    for (const char* name : {"Cubeclaw developers", "SDL2", "OpenGL", "libepoxy", "Mesa", "Bullet", "Dear ImGui",
                             "OpenAL Soft", "SQLite", "zlib", "stb", "glm", "GoogleTest", "Google Benchmark"}) {
        EXPECT_NE(all.find(name), std::string::npos) << name;
    }
}
