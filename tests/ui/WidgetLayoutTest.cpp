#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "tests/ui/UiTestKit.h"

using namespace pf;
using namespace pf::test;

using WidgetLayoutTest = UiFixture;

TEST_F(WidgetLayoutTest, RectsComposeThroughParentsFromTheCentreWithYUp) {
    // window (100, 50) scaled 2 → panel (10, -20) scaled 0.5 → cell (8, 4), 16 × 16.
    GameObject* window = Group("window", {100, 50}, {2, 2});
    GameObject* panel = Group("panel", {10, -20}, {0.5f, 0.5f}, window);
    TextureWidget* cell = Add<TextureWidget>("cell", {8, 4}, {16, 16}, panel);

    // Canvas: 100 + 2 * (10 + 0.5 * 8) = 128; 50 + 2 * (-20 + 0.5 * 4) = 14; scale 1.
    EXPECT_TRUE(RectNear(cell->canvasRect(), {120, 6}, {136, 22}));
    // Screen: y flips about the centre (400, 300), so canvas y 14 is 14 px above it.
    WidgetTree tree = Tree();
    const WidgetEntry* e = tree.Find(cell);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(RectNear(e->rect, {520, 278}, {536, 294}));
    EXPECT_FLOAT_EQ(e->pixelsPerUnit, 1.0f);

    // Moving a parent's transform moves the child; the widget reads the transform.
    window->transform().localPosition.x = 0.0f;
    EXPECT_TRUE(RectNear(Tree().Find(cell)->rect, {420, 278}, {436, 294}));
    EXPECT_EQ(cell->localPosition(), glm::vec2(8, 4));
}

TEST_F(WidgetLayoutTest, ReferenceResolutionScalesTheWholeCanvasToFit) {
    canvas->referenceResolution = {1280, 720};
    TextureWidget* w = Add<TextureWidget>("w", {100, -100}, {40, 20});
    struct Case {
        glm::vec2 screen;
        float k;
    } cases[] = {{{1920, 1080}, 1.5f}, {{1280, 720}, 1.0f}, {{640, 720}, 0.5f}};  // the narrow side decides
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        WidgetTree tree = Tree(c.screen);
        const WidgetEntry* e = tree.Find(w);
        ASSERT_NE(e, nullptr);
        glm::vec2 centre = c.screen * 0.5f + glm::vec2(100, 100) * c.k;
        EXPECT_TRUE(RectNear(e->rect, centre - glm::vec2(20, 10) * c.k, centre + glm::vec2(20, 10) * c.k));
        EXPECT_FLOAT_EQ(e->pixelsPerUnit, c.k);
        EXPECT_EQ(canvas->CanvasToScreen(canvas->ScreenToCanvas({7, 9}, c.screen), c.screen), glm::vec2(7, 9));
    }
}

TEST_F(WidgetLayoutTest, HitTestPicksTheFrontmostActiveTarget) {
    Button* back = Add<Button>("back", {0, 0}, {200, 200});
    Button* front = Add<Button>("front", {0, 0}, {100, 100});  // later sibling: on top
    GameObject* window = Group("window", {0, 0});
    Add<Button>("inWindow", {0, 0}, {50, 50}, window);        // child of a later sibling: on top of both
    TextureWidget* icon = Add<TextureWidget>("icon", {0, 0}, {300, 300});  // a picture: not a target

    EXPECT_EQ(HitName({400, 300}), "inWindow");
    EXPECT_EQ(HitName({360, 300}), "front");
    EXPECT_EQ(HitName({305, 300}), "back");
    EXPECT_EQ(HitName({260, 300}), "");  // only the picture is there

    window->SetActive(false);  // a hidden window hides its whole subtree
    EXPECT_EQ(HitName({400, 300}), "front");
    front->setEnabled(false);  // a disabled widget neither draws nor takes the pointer
    EXPECT_EQ(HitName({400, 300}), "back");
    back->depth = -1;
    icon->raycastTarget = true;  // a backdrop that blocks: it now covers the back button
    EXPECT_EQ(HitName({400, 300}), "icon");
    back->depth = 1;  // depth beats hierarchy order
    EXPECT_EQ(HitName({400, 300}), "back");
    canvasObject->SetActive(false);
    EXPECT_EQ(HitName({400, 300}), "");
    EXPECT_TRUE(Tree().entries().empty());
}

TEST_F(WidgetLayoutTest, CanvasesStackBySortOrderAndEdgesBelongToOneCell) {
    GameObject* overlayObject = engine.CreateObject("Overlay");
    overlayObject->AddComponent<UIRoot>();
    GameObject* o = engine.CreateObject("overlayButton", overlayObject);
    o->AddComponent<Button>();
    Add<Button>("mainButton", {0, 0}, {160, 40});
    EXPECT_EQ(HitName({400, 300}), "overlayButton");  // the canvas made later is on top
    canvas->sortOrder = 1;
    EXPECT_EQ(HitName({400, 300}), "mainButton");

    // Two 36-unit cells side by side: the shared edge belongs to the right one only.
    Add<Button>("c0", {0, 200}, {36, 36});
    Add<Button>("c1", {36, 200}, {36, 36});
    EXPECT_EQ(HitName({418, 100}), "c1");
    EXPECT_EQ(HitName({417.9f, 100}), "c0");
}

TEST_F(WidgetLayoutTest, FindClickableGivesTheCentreInTopLeftPixels) {
    GameObject* window = Group("window", {-100, 100});
    Add<Button>("btnPause", {50, 20}, {80, 30}, window);
    Add<Label>("title", {0, -250}, {0, 0})->text = "Hello";
    Add<Button>("offscreen", {0, 1000}, {10, 10});

    auto at = Tree().FindClickable("btnPause");
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(*at, glm::vec2(400 - 50, 300 - 120));
    auto title = Tree().FindClickable("title");  // a label counts when nothing else matches
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(*title, glm::vec2(400, 550));
    EXPECT_FALSE(Tree().FindClickable("offscreen").has_value());
    EXPECT_FALSE(Tree().FindClickable("nobody").has_value());
    window->SetActive(false);
    EXPECT_FALSE(Tree().FindClickable("btnPause").has_value());
}

TEST_F(WidgetLayoutTest, LabelWithoutSizeMeasuresItsText) {
    Label* l = Add<Label>("l", {0, 0}, {0, 0});
    l->text = "abcd";
    glm::vec2 one = l->contentSize();
    EXPECT_GT(one.x, 0.0f);
    l->text = "abcdabcd";
    EXPECT_NEAR(l->contentSize().x, 2.0f * one.x, 1.0f);
    l->size = {300, 40};
    EXPECT_EQ(l->contentSize(), glm::vec2(300, 40));
}
