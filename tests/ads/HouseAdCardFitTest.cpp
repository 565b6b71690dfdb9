// The full-screen house ad on the screens players have: phones held either way
// from 320 x 480 up, tablets, desktops. The whole card, its close button (a
// fingertip's 44 pixels) and its texts (12 pixels at least) stay on screen. In the
// browser window pixels are CSS pixels, so these are the sizes of the page.
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/HouseAdCardFit.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/WidgetTree.h"
#include "tests/ads/AdTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

class HouseAdCardFitTest : public AdFixture {
protected:
    const WidgetEntry* Entry(const WidgetTree& tree, const std::string& name) const {
        for (const WidgetEntry& e : tree.entries()) {
            if (e.widget->gameObject()->name == name) return &e;
        }
        return nullptr;
    }
};

bool Inside(const UIRect& r, const UIRect& room) {
    constexpr float kSlack = 0.01f;  // float rounding
    return r.min.x >= room.min.x - kSlack && r.min.y >= room.min.y - kSlack && r.max.x <= room.max.x + kSlack &&
           r.max.y <= room.max.y + kSlack;
}
bool Inside(const UIRect& r, glm::vec2 screen) { return Inside(r, UIRect{glm::vec2(0.0f), screen}); }

} // namespace

TEST_F(HouseAdCardFitTest, TheCardItsCloseButtonAndItsTextsFitEveryScreenFrom320by480Up) {
    GuiSystem gui;  // no window: its screen is what the test says
    house->RegisterSpotFullScreen("11", "21", "31");
    house->Start("31");
    const glm::vec2 screens[] = {{320, 480}, {480, 320}, {390, 844}, {844, 390}, {360, 640},
                                 {768, 1024}, {1280, 720}, {1920, 1080}};
    for (glm::vec2 screen : screens) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        gui.SetScreenSize(screen);
        house->ShowFullScreen("31");
        Frame();
        const WidgetTree tree = WidgetTree::Build(engine, screen);
        const WidgetEntry* card = Entry(tree, "HouseAdFullScreen");
        const WidgetEntry* close = Entry(tree, "btnAdClose");
        ASSERT_NE(card, nullptr);
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(Inside(card->rect, screen)) << "the card spills off the screen";
        EXPECT_TRUE(Inside(close->rect, screen)) << "the close button is off the screen";
        EXPECT_GE(close->rect.size().x, 44.0f);
        EXPECT_GE(close->rect.size().y, 44.0f);
        // The close button is the front-most thing under its own centre.
        const WidgetEntry* hit = tree.HitTest(close->rect.center());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->widget->gameObject()->name, "btnAdClose");
        for (const char* name : {"HouseAdTitle", "HouseAdText", "HouseAdSponsor", "HouseAdPicture"}) {
            const WidgetEntry* part = Entry(tree, name);
            ASSERT_NE(part, nullptr) << name;
            EXPECT_TRUE(Inside(part->rect, card->rect)) << name << " is outside the card";
            if (const Label* label = part->widget->gameObject()->GetComponent<Label>()) {
                EXPECT_GE(label->fontSize * part->pixelsPerUnit, 12.0f) << name << " is too small to read";
            }
        }
        house->CloseFullScreen();
    }
}
