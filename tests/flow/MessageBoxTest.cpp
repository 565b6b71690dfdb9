// The game's message boxes keep the longest text each is given inside themselves on
// every screen the game supports, down to a 320 x 480 phone held either way, and
// lie opaque over what is behind them.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "flow/G_WndConfigHandler.h"
#include "flow/Msgbox_notice.h"
#include "flow/SaveSlot.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/WidgetTree.h"
#include "scenes/FlowScenes.h"
#include "tests/flow/ConfigWindowFixture.h"

namespace {

using flow_test::ConfigWindowFixture;

constexpr glm::vec2 kScreens[] = {{320, 480}, {480, 320}, {844, 390}, {1280, 720}};

// The damaged-world notice at its longest: the highest slot and an aside name with
// a same-second counter.
const std::string kLongestNotice =
    "The world of slot 3 could not be read.\n"
    "Its file was kept aside as world.dat.broken-20270102-235959-12.\n"
    "A new world starts.";

bool Inside(const pf::UIRect& inner, const pf::UIRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

class MessageBoxTest : public ConfigWindowFixture {
protected:
    // The box's label "Text", as laid out on `screen`: each of its lines fits the
    // label, the lines fit its height, the label lies in the box and the box on screen.
    void ExpectTextInside(const std::string& boxName, glm::vec2 screen) {
        SCOPED_TRACE(boxName + " at " + std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        pf::GameObject* box = Find(boxName);
        ASSERT_TRUE(box && box->activeInHierarchy());
        auto* panel = box->GetComponent<pf::TextureWidget>();
        pf::Transform* text = box->transform().Find("Text");
        ASSERT_TRUE(panel && text);
        auto* label = text->gameObject()->GetComponent<pf::Label>();
        ASSERT_TRUE(label);
        EXPECT_EQ(panel->color.a, 1.0f) << "opaque over what lies behind";

        // Widgets that take other places on an upright screen take them for this one.
        for (pf::PortraitPlace* place : engine->FindObjectsOfType<pf::PortraitPlace>()) place->Place(screen);
        const pf::WidgetTree tree = pf::WidgetTree::Build(*engine, screen);
        const pf::WidgetEntry* boxAt = tree.Find(panel);
        const pf::WidgetEntry* textAt = tree.Find(label);
        ASSERT_TRUE(boxAt && textAt);
        const pf::UIRect whole{{0, 0}, screen};
        EXPECT_TRUE(Inside(boxAt->rect, whole));
        EXPECT_TRUE(Inside(textAt->rect, boxAt->rect));
        const float px = label->fontSize * textAt->pixelsPerUnit;
        const std::vector<std::string> lines = label->Lines(textAt->rect.size().x, px);
        ASSERT_GE(lines.size(), 1u);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(pf::UIPainter::MeasureText(line, px).x, textAt->rect.size().x) << line;
            joined += line;
        }
        EXPECT_LE(float(lines.size()) * pf::UIPainter::MeasureText("Ag", px).y, textAt->rect.size().y);
        // Nothing lost on the way: the lines hold every character but the breaks.
        std::string want;
        for (char c : label->text) {
            if (c != ' ' && c != '\n') want += c;
        }
        std::string got;
        for (char c : joined) {
            if (c != ' ') got += c;
        }
        EXPECT_EQ(got, want);
    }
};

TEST_F(MessageBoxTest, TheDamagedWorldNoticeWrapsInsideItsBoxOnEveryScreen) {
    OpenWindow();
    auto* notice = Find(std::string(Msgbox_notice::kName))->GetComponent<Msgbox_notice>();
    notice->Show(kLongestNotice);
    Frame();
    for (glm::vec2 screen : kScreens) ExpectTextInside(std::string(Msgbox_notice::kName), screen);
}

TEST_F(MessageBoxTest, TheSaveFailedBoxWrapsItsLongestReasonOnEveryScreen) {
    OpenWindow();
    pf::GameObject* panel = Find(std::string(G_WndConfigHandler::kSaveFailedName));
    ASSERT_TRUE(panel);
    std::string longest;
    for (int e : {0, EROFS, ENOSPC, ENAMETOOLONG, ENOENT, EIO, ENOTRECOVERABLE, EOVERFLOW}) {
        const std::string why = SaveSlot::PlainReason(e);
        if (why.size() > longest.size()) longest = why;
    }
    // As the window words it when a save fails.
    panel->transform().Find("Text")->gameObject()->GetComponent<pf::Label>()->text = "The game was not saved.\n" + longest;
    panel->SetActive(true);
    Frame();
    for (glm::vec2 screen : kScreens) ExpectTextInside(std::string(G_WndConfigHandler::kSaveFailedName), screen);
}

TEST_F(MessageBoxTest, TheDeleteBoxKeepsItsQuestionInside) {
    Register("scene_new_load", scene_new_load::Build);
    store().SetInt(G_GameData::SlotKey(1, G_GameData::kSaveCountSuffix), 3);
    store().SetInt(G_GameData::SlotKey(1, G_GameData::kDataVersionSuffix), 1);
    Load("scene_new_load");
    Click("Delete");
    for (glm::vec2 screen : kScreens) ExpectTextInside("msgBox_delete", screen);
}

} // namespace
