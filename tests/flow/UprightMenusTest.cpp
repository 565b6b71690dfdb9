// The menus on a phone held upright (window pixels are CSS pixels in the browser):
// on a 390 x 844 phone every text reads at 12 px or more and every control takes a
// 44 px fingertip, and on every upright phone from 320 x 480 each of them lies
// wholly on screen. Landscape screens keep the 1280 x 720 layout (the other tests).
#include <string>
#include <vector>

#include "flow/GameScenes.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"
#include "scenes/Scenes.h"
#include "tests/flow/FlowFixture.h"

using namespace flow_test;

namespace {

class UprightMenusTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        engine->AddSystem(&physics);
        RegisterScenes(*engine);
    }
    pf::PhysicsSystem physics;
};


} // namespace

TEST_F(UprightMenusTest, EveryMenuReadsAndTakesAFingertipOnAPhoneHeldUpright) {
    const char* menus[] = {"scene_mainmenu", "scene_new_load", "scene_event_op", "scene_map_select", "scene_credit",
                           "scene_ending"};
    const glm::vec2 phones[] = {{390, 844}, {320, 480}, {360, 640}};
    for (glm::vec2 phone : phones) {
        gui->SetScreenSize(phone);
        input.SetScreenSize(int(phone.x), int(phone.y));
        for (const char* menu : menus) {
            SCOPED_TRACE(::testing::Message() << menu << " at " << phone.x << "x" << phone.y);
            ASSERT_TRUE(GameScenes::Change(menu));
            Frames(2);
            ASSERT_EQ(scene(), menu);
            int seen = 0;
            const pf::WidgetTree tree = gui->BuildTree();  // kept: entries() refers into it
            for (const pf::WidgetEntry& e : tree.entries()) {
                const glm::vec2 size = e.rect.size();
                // Backdrops, pictures and "click anywhere" areas cover the screen on purpose.
                if (size.x >= phone.x - 1.0f && size.y >= phone.y * 0.3f) continue;
                const std::string& name = e.widget->gameObject()->name;
                const bool control = e.widget->interactive();
                const float text = pf::TextPixels(e);
                if (!control && text <= 0.0f) continue;
                ++seen;
                EXPECT_GE(e.rect.min.x, -0.5f) << name;
                EXPECT_GE(e.rect.min.y, -0.5f) << name;
                EXPECT_LE(e.rect.max.x, phone.x + 0.5f) << name << " reaches past the right edge";
                EXPECT_LE(e.rect.max.y, phone.y + 0.5f) << name << " reaches past the bottom";
                if (phone.x != 390.0f) continue;
                if (text > 0.0f) EXPECT_GE(text, 12.0f) << name << "'s text";
                if (control) EXPECT_GE(std::min(size.x, size.y), 44.0f) << name;
            }
            EXPECT_GT(seen, 0);
        }
    }
}

// A phone held sideways keeps the landscape layout, drawn at a third of its size or
// less: the area select's advert panel still closes with a fingertip.
TEST_F(UprightMenusTest, TheAdvertPanelsCloseButtonStaysAFingertipOnAPhoneHeldSideways) {
    const glm::vec2 phones[] = {{480, 320}, {844, 390}, {640, 360}};
    for (glm::vec2 phone : phones) {
        SCOPED_TRACE(::testing::Message() << phone.x << "x" << phone.y);
        gui->SetScreenSize(phone);
        input.SetScreenSize(int(phone.x), int(phone.y));
        ASSERT_TRUE(GameScenes::Change(std::string(GameScenes::kMapSelect)));
        Frames(2);
        const pf::WidgetTree tree = gui->BuildTree();
        const pf::WidgetEntry* close = nullptr;
        for (const pf::WidgetEntry& e : tree.entries()) {
            if (e.widget->gameObject()->name == "btnAdClose") close = &e;
        }
        ASSERT_NE(close, nullptr);
        EXPECT_GE(close->rect.size().x, 44.0f);
        EXPECT_GE(close->rect.size().y, 44.0f);
        EXPECT_GE(close->rect.min.x, 0.0f);
        EXPECT_GE(close->rect.min.y, 0.0f);
        EXPECT_LE(close->rect.max.x, phone.x);
        EXPECT_LE(close->rect.max.y, phone.y);
        const pf::WidgetEntry* hit = tree.HitTest(close->rect.center());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->widget->gameObject()->name, "btnAdClose");
    }
}

// On a phone held sideways every menu's buttons are a thumb high, on screen and
// apart; a laptop's short window (over UIRoot::kSidewaysBelow) keeps the layout.
TEST_F(UprightMenusTest, EveryMenusButtonsAreAThumbOnAPhoneHeldSideways) {
    const char* menus[] = {"scene_mainmenu", "scene_new_load", "scene_map_select", "scene_credit", "scene_ending"};
    const glm::vec2 phones[] = {{844, 390}, {480, 320}, {640, 360}};
    for (glm::vec2 phone : phones) {
        gui->SetScreenSize(phone);
        input.SetScreenSize(int(phone.x), int(phone.y));
        for (const char* menu : menus) {
            SCOPED_TRACE(::testing::Message() << menu << " at " << phone.x << "x" << phone.y);
            ASSERT_TRUE(GameScenes::Change(menu));
            Frames(2);
            const pf::WidgetTree tree = gui->BuildTree();
            std::vector<const pf::WidgetEntry*> controls;
            for (const pf::WidgetEntry& e : tree.entries()) {
                const glm::vec2 size = e.rect.size();
                // "Click anywhere" areas cover the screen on purpose.
                if (!e.widget->interactive() || (size.x >= phone.x * 0.5f && size.y >= phone.y * 0.5f)) continue;
                const std::string& name = e.widget->gameObject()->name;
                EXPECT_GE(std::min(size.x, size.y), 44.0f - 1e-3f) << name << " is " << size.x << " x " << size.y;
                EXPECT_TRUE(e.rect.min.x >= -0.5f && e.rect.min.y >= -0.5f && e.rect.max.x <= phone.x + 0.5f &&
                            e.rect.max.y <= phone.y + 0.5f)
                    << name << " lies off the screen " << e.rect.min.x << "," << e.rect.min.y << " " << e.rect.max.x << "," << e.rect.max.y;
                for (const pf::WidgetEntry* other : controls) {
                    // A close button on its advert panel lies on it on purpose.
                    if (other->widget->transform().parent() != e.widget->transform().parent()) continue;
                    const pf::UIRect& a = e.rect;
                    const pf::UIRect& b = other->rect;
                    const bool apart = a.max.x <= b.min.x + 0.5f || b.max.x <= a.min.x + 0.5f ||
                                       a.max.y <= b.min.y + 0.5f || b.max.y <= a.min.y + 0.5f;
                    EXPECT_TRUE(apart) << name << " overlaps " << other->widget->gameObject()->name;
                }
                controls.push_back(&e);
            }
            EXPECT_FALSE(controls.empty());
        }
    }
    // A short laptop window is no phone: the title's buttons keep their size.
    gui->SetScreenSize({1280, 600});
    input.SetScreenSize(1280, 600);
    ASSERT_TRUE(GameScenes::Change("scene_mainmenu"));
    Frames(2);
    const pf::WidgetTree tree = gui->BuildTree();
    for (const pf::WidgetEntry& e : tree.entries()) {
        if (e.widget->gameObject()->name == "Start") EXPECT_FLOAT_EQ(e.rect.size().y, 60.0f * 600.0f / 720.0f);
    }
}
