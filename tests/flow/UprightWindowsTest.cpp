// The play scene's windows on a phone held upright stand in the menus' column: on a
// 390 x 844 phone every text is 12 px at least and every control 44 px each way, and
// on a 320 x 480 one the window still fits and its way out is a fingertip. The
// desktop's 1280 x 720 layout is the one the windows were built with.
#include <string>
#include <tuple>
#include <vector>

#include "flow/G_WndConfigHandler.h"
#include "flow/Msgbox_notice.h"
#include "flow/PauseMenuWindow.h"
#include "flow/config/ConfigControlsPage.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"
#include "tests/flow/ConfigWindowFixture.h"

using namespace flow_test;

namespace {

struct Screen {
    glm::vec2 size;
    float minText;     // px; 0: not asked
    float minControl;  // px, each way; 0: not asked
};

// What the window's widgets must be on each screen.
const Screen kScreens[] = {
    {{390, 844}, 12.0f, 44.0f},
    {{320, 480}, 0.0f, 0.0f},
};


// A shade or backdrop that grows to cover the whole screen, and may spill over it.
bool Covers(const pf::Widget& widget) {
    const auto* place = widget.gameObject()->GetComponent<pf::PortraitPlace>();
    return place && place->cover;
}

class UprightWindowsTest : public ConfigWindowFixture {
protected:
    void SetUp() override {
        ConfigWindowFixture::SetUp();
        OpenWindow();
    }

    // Every widget on screen as `screen` places them; text, controls and the ways out
    // of the window as big as that screen asks.
    void ExpectFits(const std::string& what) {
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(what + " at " + std::to_string(int(s.size.x)) + " x " + std::to_string(int(s.size.y)));
            for (ConfigControlsPage* page : engine->FindObjectsOfType<ConfigControlsPage>()) page->ShowFor(s.size);
            for (pf::PortraitPlace* place : engine->FindObjectsOfType<pf::PortraitPlace>()) place->Place(s.size);
            const pf::WidgetTree tree = pf::WidgetTree::Build(*engine, s.size);
            int closes = 0;
            std::vector<std::tuple<const pf::Transform*, pf::UIRect, std::string>> controls;  // by the window holding them
            for (const pf::WidgetEntry& e : tree.entries()) {
                const std::string name = e.widget->gameObject()->name;
                const pf::UIRect& r = e.rect;
                if (r.empty() || Covers(*e.widget)) continue;
                EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= s.size.x + 0.5f &&
                            r.max.y <= s.size.y + 0.5f)
                    << name << " lies off the screen " << r.min.x << "," << r.min.y << " " << r.max.x << "," << r.max.y;
                if (const float t = pf::TextPixels(e); t > 0.0f) EXPECT_GE(t, s.minText) << name << "'s text";
                if (!e.widget->interactive()) continue;
                const float side = std::min(r.size().x, r.size().y);
                EXPECT_GE(side, s.minControl) << name;
                const pf::Transform* window = e.widget->transform().parent();
                for (const auto& [holder, other, otherName] : controls) {
                    if (holder != window) continue;  // a page lies over its window
                    const bool apart = r.max.x <= other.min.x + 0.5f || other.max.x <= r.min.x + 0.5f ||
                                       r.max.y <= other.min.y + 0.5f || other.max.y <= r.min.y + 0.5f;
                    EXPECT_TRUE(apart) << name << " overlaps " << otherName;
                }
                controls.emplace_back(window, r, name);
                if (e.widget->cancels) {
                    EXPECT_GE(side, 44.0f) << name << ", the way out";
                    ++closes;
                }
            }
            EXPECT_GE(closes, 1) << "no way out on screen";
        }
    }
};

TEST_F(UprightWindowsTest, TheSettingsWindowAndItsPagesStandUpright) {
    ExpectFits("the settings window");
    // Its rows pulled apart and every control a fingertip, but the window still whole.
    for (const char* page : {"btnDisplay", "btnControls"}) {
        for (pf::PortraitPlace* place : engine->FindObjectsOfType<pf::PortraitPlace>()) place->Place({1280, 720});
        Click(page);
        ExpectFits(page);
        if (std::string(page) == "btnControls") {
            // Upright it shows half its rows at a time; the page button turns to the rest.
            auto* controls = Find("wndControls")->GetComponent<ConfigControlsPage>();
            controls->ShowFor({390, 844});
            EXPECT_TRUE(Shown("btnBind_Horizontal_pos") && !Shown("btnBind_Place_0"));
            controls->TurnPage();
            controls->ShowFor({390, 844});
            EXPECT_TRUE(!Shown("btnBind_Horizontal_pos") && Shown("btnBind_Place_0"));
            ExpectFits("the controls' second page");
            controls->TurnPage();
            controls->ShowFor({1280, 720});
            EXPECT_TRUE(Shown("btnBind_Horizontal_pos") && Shown("btnBind_Place_0") && !Shown("btnControlsPage"));
        }
        for (pf::PortraitPlace* place : engine->FindObjectsOfType<pf::PortraitPlace>()) place->Place({1280, 720});
        Click(std::string(page) == "btnDisplay" ? "btnDisplayBack" : "btnControlsBack");
    }
    Find(std::string(G_WndConfigHandler::kSaveFailedName))->SetActive(true);
    ExpectFits("the save-failed box");
}

TEST_F(UprightWindowsTest, TheBoxesAndThePauseMenuStandUpright) {
    auto* notice = Find(std::string(Msgbox_notice::kName))->GetComponent<Msgbox_notice>();
    notice->Show("The world of slot 3 could not be read.\nA new world starts.");
    ExpectFits("the notice");
    notice->gameObject()->SetActive(false);
    Find("wndConfig")->SetActive(false);
    Find(std::string(PauseMenuWindow::kWindowName))->SetActive(true);
    ExpectFits("the pause menu");
}

TEST_F(UprightWindowsTest, TurningBackToLandscapePutsEveryWidgetBack) {
    Click("btnDisplay");
    std::vector<std::pair<pf::Widget*, pf::UIRect>> before;
    const pf::WidgetTree desk = pf::WidgetTree::Build(*engine, {1280, 720});
    for (const pf::WidgetEntry& e : desk.entries()) before.emplace_back(e.widget, e.rect);
    for (glm::vec2 screen : {glm::vec2(390, 844), glm::vec2(320, 480), glm::vec2(1280, 720)}) {
        for (pf::PortraitPlace* place : engine->FindObjectsOfType<pf::PortraitPlace>()) place->Place(screen);
    }
    const pf::WidgetTree again = pf::WidgetTree::Build(*engine, {1280, 720});
    ASSERT_EQ(again.entries().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const pf::WidgetEntry& e = again.entries()[i];
        EXPECT_EQ(e.widget, before[i].first);
        EXPECT_EQ(e.rect.min, before[i].second.min) << e.widget->gameObject()->name;
        EXPECT_EQ(e.rect.max, before[i].second.max) << e.widget->gameObject()->name;
    }
}

} // namespace
