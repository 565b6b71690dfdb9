// The inventory window: its cells, what they show, and moving items by clicking
// them through the real widgets.
#include <cmath>

#include "items/GUIDebugCommand.h"
#include "items/GUIItemSells.h"
#include "items/G_Cursor.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WidgetTree.h"
#include "tests/input/InputEvents.h"
#include "tests/items/ItemsFixture.h"

namespace {

// Drives the inventory window built by the fixture: most tests open it, click cells through a
// pointer router and compare the slots, the cells' pictures and the cursor. A click passes from
// the widget tree to the window component, which trades the slot's item with the carried one in
// _dragItemBase. The two cursor tests need no window and build a small canvas of their own. The
// last test lays the window out for upright phones and back again.
constexpr glm::vec2 kScreen{800.0f, 600.0f};

class InventoryWindow : public ItemsFixture {
protected:
    // The fixture's SetUp reads this flag while building the scene, and it runs after the
    // constructor, so this is early enough.
    InventoryWindow() { buildWindow = true; }

    GUIItemSells* Sells() const { return window->GetComponent<GUIItemSells>(); }
    // Cell objects are indexed like the inventory's slots: cell n shows _inventry[n].
    pf::GameObject* Cell(int n) const { return (*Sells()->_selObjs)[size_t(n)]; }
    // Some tests read cells while the window is still hidden, so the lookup has to reach inactive
    // objects too.
    std::string CellText(int n) const { return Cell(n)->GetComponentInChildren<pf::Label>(true)->text; }
    pf::UVRect CellIcon(int n) const { return Cell(n)->GetComponentInChildren<pf::TextureWidget>(true)->uvRect; }
    G_Cursor* Cursor() const { return window->GetComponentInChildren<G_Cursor>(true); }

    // The window takes up a new game state when a frame runs, so a step must follow before
    // anything is clicked.
    void Open() {
        G_GameState::Instance()._GAME_STATE = GAME_STATE::INVENTY;
        StepFrames(1);
    }
    // A press and release on the cell, where it is drawn.
    void Click(int n, glm::vec2 screen = kScreen) {
        // The tree must be built for the same screen size the widgets were last placed for, or the
        // cell is looked up in the wrong spot. A failed ASSERT in here leaves Click but not the
        // calling test.
        pf::WidgetTree tree = pf::WidgetTree::Build(engine, screen);
        std::optional<glm::vec2> at = tree.FindClickable(std::to_string(n));
        ASSERT_TRUE(at) << "cell " << n << " is not on screen";
        router.Down(pf::kMousePointer, *at, tree);
        // The release gets a tree of its own, built after the press, so it is judged against the
        // widgets as they stand by then.
        ASSERT_TRUE(router.Up(pf::kMousePointer, *at, pf::WidgetTree::Build(engine, screen))) << "cell " << n;
    }
    // The window's widgets as they stand on a screen of that size.
    void PlaceFor(glm::vec2 screen) {
        for (pf::PortraitPlace* place : engine.FindObjectsOfType<pf::PortraitPlace>()) place->Place(screen);
    }
    uint8_t SlotId(int n) const { return inventory->_inventry[size_t(n)]->_id; }
    // A free slot still holds an object, the empty item, so slots are tested with IsEmpty and not
    // against null.
    bool SlotFree(int n) const { return ItemEmpty::IsEmpty(inventory->_inventry[size_t(n)].get()); }

    pf::PointerRouter router;
};

::testing::AssertionResult ShowsTile(pf::UVRect r, glm::vec2 tile) {
    // Tiles lie in a 16 x 16 grid, so tile (3, 0) starts at x 0.1875. Sixteenths are exact in a
    // float, which is why plain equality works here.
    if (r.x == tile.x / 16.0f && r.y == tile.y / 16.0f && r.w == 1.0f / 16.0f && r.h == 1.0f / 16.0f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "uv rect (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h
                                         << ") is not tile (" << tile.x << ", " << tile.y << ")";
}

TEST_F(InventoryWindow, ThirtySixCellsInFourRowsOfNineTheLastSetApart) {
    GUIItemSells* sells = Sells();
    ASSERT_TRUE(sells->_selObjs);
    ASSERT_EQ(sells->_selObjs->size(), 36u);
    pf::Transform* back = window->transform().Find("backTexture");
    ASSERT_NE(back, nullptr);
    for (int n = 0; n < 36; ++n) {
        EXPECT_EQ(Cell(n)->name, std::to_string(n));
        EXPECT_EQ(Cell(n)->transform().parent(), back) << n;
    }
    struct Case {
        int cell;
        glm::vec2 offset;
    };
    // Cells are 36 units apart, so the ninth of a row sits at 8 * 36 = 288. Three even rows down
    // would be -108; the last row is at -115, 7 units further off.
    const Case cases[] = {
        {0, {0, 0}}, {8, {288, 0}}, {9, {0, -36}}, {26, {288, -72}}, {27, {0, -115}}, {35, {288, -115}},
    };
    for (const Case& c : cases) {
        glm::vec3 p = Cell(c.cell)->transform().localPosition;
        EXPECT_EQ(glm::vec2(p) - sells->_SellsBasePosition, c.offset) << "cell " << c.cell;
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(InventoryWindow, CellsShowTheStartingItemsAndCountsAboveOne) {
    for (int n = 0; n < 36; ++n) EXPECT_EQ(CellText(n), "") << "no number for a single item or a free slot: " << n;
    EXPECT_TRUE(ShowsTile(CellIcon(0), {1, 0}));  // stone
    EXPECT_TRUE(ShowsTile(CellIcon(1), {3, 0}));  // dirt
    EXPECT_TRUE(ShowsTile(CellIcon(2), {5, 0}));  // tree
    for (int n = 3; n < 36; ++n) EXPECT_TRUE(ShowsTile(CellIcon(n), {0, 0})) << n;

    // Slot 0 already holds one stone, so eleven more stack onto it and make 12.
    ASSERT_TRUE(inventory->AddItem(Item(2, 11)));
    EXPECT_EQ(CellText(0), "12") << "AddItem refreshes the cell";
    ASSERT_TRUE(inventory->AddItem(Item(6)));
    // No stack of this kind exists yet, so the item lands in the first free slot, number 3.
    EXPECT_TRUE(ShowsTile(CellIcon(3), {9, 0}));
    EXPECT_EQ(CellText(3), "");
}

TEST_F(InventoryWindow, ShownExactlyWhileTheGameIsInTheInventory) {
    EXPECT_FALSE(window->activeSelf()) << "hidden in play, once its cells were built";
    Open();
    EXPECT_TRUE(window->activeSelf());
    // Leaving for a state other than play must hide the window as well.
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    StepFrames(1);
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(InventoryWindow, CarriesTheDebugLineOnlyWhenTheSettingsAskForIt) {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    // The fixture has already built its window by now, so the key must have been absent for the
    // next check to mean anything.
    ASSERT_FALSE(store.HasKey(GUIDebugCommand::kStoreKey));
    EXPECT_EQ(window->GetComponent<GUIDebugCommand>(), nullptr) << "a player never meets the debug line";
    // Just the value 1 turns the line on; 0 and 2 show that neither a present key nor a nonzero
    // value is enough.
    for (int value : {0, 2}) {
        ASSERT_TRUE(store.SetInt(GUIDebugCommand::kStoreKey, value));
        EXPECT_EQ(BuildInventoryWindow(engine)->GetComponent<GUIDebugCommand>(), nullptr) << value;
    }
    ASSERT_TRUE(store.SetInt(GUIDebugCommand::kStoreKey, 1));
    EXPECT_NE(BuildInventoryWindow(engine)->GetComponent<GUIDebugCommand>(), nullptr);
    // The store outlives this test, and a key left behind would give later windows the debug line.
    store.DeleteKey(GUIDebugCommand::kStoreKey);
}

TEST_F(InventoryWindow, PuttingAnItemIntoAFreeCellMovesItAndHidesTheCursor) {
    Open();
    // The first click takes the item up, the second puts it down.
    Click(0);
    EXPECT_TRUE(SlotFree(0));
    EXPECT_TRUE(ShowsTile(CellIcon(0), {0, 0}));
    ASSERT_NE(Sells()->_dragItemBase, nullptr);
    EXPECT_EQ(Sells()->_dragItemBase->_id, 2);
    EXPECT_TRUE(Cursor()->_tex->enabled());
    EXPECT_TRUE(ShowsTile(Cursor()->_tex->uvRect, {1, 0}));

    Click(5);
    EXPECT_EQ(SlotId(5), 2);
    EXPECT_TRUE(ShowsTile(CellIcon(5), {1, 0}));
    EXPECT_TRUE(SlotFree(0));
    // Null means nothing is carried. Taking up a free slot leaves the empty item here instead,
    // which is a different state.
    EXPECT_EQ(Sells()->_dragItemBase, nullptr);
    EXPECT_FALSE(Cursor()->_tex->enabled());
    EXPECT_FALSE(Cursor()->_lbl->enabled());
}

TEST_F(InventoryWindow, PuttingAnItemOnAnotherSwapsThem) {
    Open();
    // The pointers are kept to show that the very same items change places, not copies of them.
    auto stone = inventory->_inventry[0], dirt = inventory->_inventry[1];
    Click(0);
    Click(1);
    EXPECT_EQ(inventory->_inventry[1], stone);
    EXPECT_TRUE(ShowsTile(CellIcon(1), {1, 0}));
    EXPECT_EQ(Sells()->_dragItemBase, dirt) << "dirt is carried now";
    EXPECT_TRUE(Cursor()->_tex->enabled());
    EXPECT_TRUE(ShowsTile(Cursor()->_tex->uvRect, {3, 0}));
    EXPECT_EQ(Cursor()->_lbl->text, "1") << "the cursor counts a single item too";
    EXPECT_TRUE(SlotFree(0));

    // Two stacks of one kind swap as well; nothing merges.
    inventory->_inventry[7] = Item(1, 12);
    // The slot was written directly, past AddItem, so its cell has to be refreshed by hand.
    Sells()->UpdateSell(7);
    Click(7);
    EXPECT_EQ(inventory->_inventry[7], dirt);
    EXPECT_EQ(Sells()->_dragItemBase->_Count, 12);
    EXPECT_EQ(Cursor()->_lbl->text, "12");
    // The single dirt went into the cell, and a cell shows no number for one item.
    EXPECT_EQ(CellText(7), "");
}

TEST_F(InventoryWindow, TakingUpAFreeCellCarriesTheEmptyItemUnseen) {
    Open();
    Click(10);
    // The carried pointer is not null here, yet the cursor stays hidden, so being drawn depends on
    // the item and not on the pointer alone.
    EXPECT_EQ(Sells()->_dragItemBase, ItemEmpty::Instance());
    EXPECT_FALSE(Cursor()->_tex->enabled());
    auto tree = inventory->_inventry[2];
    Click(2);
    EXPECT_EQ(Sells()->_dragItemBase, tree) << "the tree goes onto the cursor";
    // The carried empty item was swapped into the slot, which leaves it free.
    EXPECT_TRUE(SlotFree(2));
    EXPECT_TRUE(ShowsTile(CellIcon(2), {0, 0}));
    EXPECT_TRUE(Cursor()->_tex->enabled());
    EXPECT_TRUE(ShowsTile(Cursor()->_tex->uvRect, {5, 0}));
}

TEST_F(InventoryWindow, ACarriedItemIsInNoSlotAndSurvivesClosingTheWindow) {
    Open();
    Click(0);  // stone on the cursor
    G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
    StepFrames(1);
    auto carried = Sells()->_dragItemBase;
    auto more = Item(2);
    ASSERT_TRUE(inventory->AddItem(more));
    // Slot 0 was emptied by the click and is the first free one. Had the carried stone still
    // counted as part of the inventory, the new one would have stacked onto it.
    EXPECT_EQ(inventory->_inventry[0], more) << "nothing to stack onto: a new stack in the freed slot";
    EXPECT_EQ(carried->_Count, 1);
    Open();
    EXPECT_EQ(Sells()->_dragItemBase, carried);
    EXPECT_TRUE(Cursor()->_tex->enabled());
}

TEST(InventoryCursor, FollowsThePointerInCentreOriginUnitsRoundingHalvesToEven) {
    pf::Engine engine;
    pf::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<pf::UIRoot>();
    G_Cursor* cursor = engine.CreateObject("Cursor", canvas)->AddComponent<G_Cursor>();
    struct Case {
        glm::vec2 pointer;  // window pixels, origin bottom left
        glm::vec2 at;
    };
    // The position is the pointer minus the screen's centre (400, 300), then rounded. 401.5 gives
    // 1.5 and becomes 2, while 400.5 gives 0.5 and becomes 0; 123.25 gives -276.75 and becomes
    // -277.
    const Case cases[] = {
        {{400, 300}, {0, 0}},     {{0, 0}, {-400, -300}},     {{800, 600}, {400, 300}},
        {{400.5f, 300}, {0, 0}},  {{401.5f, 300}, {2, 0}},    {{400, 299.5f}, {0, -0}},
        {{400, 298.5f}, {0, -2}}, {{123.25f, 456.75f}, {-277, 157}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cursor->CursorPosition(c.pointer, kScreen), c.at) << c.pointer.x << "," << c.pointer.y;
    }
    // A canvas laid out for a reference size counts in its own units.
    canvas->GetComponent<pf::UIRoot>()->referenceResolution = {400.0f, 300.0f};
    // The pointer is (200, 150) pixels from the centre, and the canvas is half as large as the
    // screen each way, so the result halves to (100, 75).
    EXPECT_EQ(cursor->CursorPosition({600, 450}, kScreen), glm::vec2(100, 75));
}

// Played with a pad there is no pointer: the carried item rides on the focused slot,
// and goes back to the pointer once the mouse moves.
TEST(InventoryCursor, FollowsTheFocusWhileMenuNavigationShowsOne) {
    pf::Engine engine;
    pf::GuiSystem gui;
    gui.SetScreenSize(kScreen);
    engine.AddSystem(&gui);
    pf::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<pf::UIRoot>();
    pf::GameObject* slot = engine.CreateObject("7", canvas);
    slot->transform().localPosition = {-120.0f, 80.0f, 0.0f};
    slot->AddComponent<pf::Button>([](pf::Button& b) { b.size = {60.0f, 60.0f}; });
    G_Cursor* cursor = engine.CreateObject("Cursor", canvas)->AddComponent<G_Cursor>();

    // A navigation step, not a pointer event, is what brings up the focus ring, and the cursor
    // follows the slot while that ring shows.
    gui.Navigate(pf::UINavigation{0, -1, false, false});
    ASSERT_TRUE(gui.focusRingVisible());
    engine.Step(0.02f);
    // The cursor rides at a fixed offset from the slot's own position.
    EXPECT_EQ(glm::vec2(cursor->transform().localPosition), glm::vec2(-120.0f, 80.0f) + G_Cursor::kFocusOffset);

    gui.HandleEvent(pf::test::Motion(500, 200, 5, 5));
    engine.Step(0.02f);
    EXPECT_FALSE(gui.focusRingVisible());
    EXPECT_NE(glm::vec2(cursor->transform().localPosition), glm::vec2(-120.0f, 80.0f) + G_Cursor::kFocusOffset);
}

// On a phone held upright the grid stands on its side in a taller window: on a 390 x
// 844 phone every cell and the close are 44 px each way and the text 12 px, on a
// 320 x 480 one all of it is still on screen; a tap on a cell takes it up where it
// is drawn; turned back, the window is as it was.
TEST_F(InventoryWindow, OnAPhoneHeldUprightTheCellsAreAFingertip) {
    Open();
    // The landscape rects serve as the baseline for the comparison at the end, so they are taken
    // before any upright placing.
    const pf::WidgetTree before = pf::WidgetTree::Build(engine, {1280, 720});
    struct Case {
        glm::vec2 screen;
        float minText, minControl;
    };
    // A minimum of 0 switches the text check off for the small phone, where cells may also shrink
    // to 36 px.
    for (const Case& c : {Case{{390, 844}, 12.0f, 44.0f}, Case{{320, 480}, 0.0f, 36.0f}}) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + " x " + std::to_string(int(c.screen.y)));
        PlaceFor(c.screen);
        const pf::WidgetTree tree = pf::WidgetTree::Build(engine, c.screen);
        int controls = 0;
        for (const pf::WidgetEntry& e : tree.entries()) {
            const pf::UIRect& r = e.rect;
            const std::string name = e.widget->gameObject()->name;
            // Widgets without an area take up no room on screen, so they are neither measured nor
            // counted.
            if (r.empty()) continue;
            // Half a pixel of slack allows for rounding at the edges.
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= c.screen.x + 0.5f &&
                        r.max.y <= c.screen.y + 0.5f)
                << name << " lies off the screen";
            // Font size is in the widget's own units; times pixelsPerUnit it becomes the pixels
            // the limit is given in.
            if (const auto* l = dynamic_cast<const pf::Label*>(e.widget); l && !l->text.empty())
                EXPECT_GE(l->fontSize * e.pixelsPerUnit, c.minText) << name;
            if (!e.widget->interactive()) continue;
            ++controls;
            // The shorter side is measured, so both sides meet the limit.
            EXPECT_GE(std::min(r.size().x, r.size().y), c.minControl) << name;
        }
        EXPECT_EQ(controls, 37) << "the 36 cells and the close";
    }
    PlaceFor({390, 844});
    Click(0, {390, 844});
    ASSERT_NE(Sells()->_dragItemBase, nullptr) << "the tap took up the stone";
    // Putting the stone down also hides the cursor again, as it was when the baseline was taken.
    Click(5, {390, 844});
    EXPECT_EQ(SlotId(5), 2);

    PlaceFor({1280, 720});
    const pf::WidgetTree after = pf::WidgetTree::Build(engine, {1280, 720});
    // The loop pairs entries by index, so it needs equal counts.
    ASSERT_EQ(after.entries().size(), before.entries().size());
    for (size_t i = 0; i < after.entries().size(); ++i) {
        // Compared exactly: placing the window upright and back must leave no drift.
        EXPECT_EQ(after.entries()[i].rect.min, before.entries()[i].rect.min) << after.entries()[i].widget->gameObject()->name;
        EXPECT_EQ(after.entries()[i].rect.max, before.entries()[i].rect.max) << after.entries()[i].widget->gameObject()->name;
    }
}

} // namespace
