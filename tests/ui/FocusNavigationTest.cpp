// Menus driven without a pointer: navigation handed straight to the GUI system, as
// its frame does with Input::navigation().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEvents.h"
#include "tests/input/InputEvents.h"
#include "tests/ui/UiTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

// Positive y is up. Both flags stay false, so the move neither submits nor goes back.
UINavigation Move(int x, int y) { return {x, y, false, false}; }

// Shows an object in the per-frame pass, as the game's window controller does after
// a click changed the game state.
struct ShowInUpdate : ComponentT<ShowInUpdate> {
    GameObject* target = nullptr;
    void Update() override {
        if (target) target->SetActive(true);
        // Cleared after one use, so that the object can be hidden later without being shown again
        // on the next frame.
        target = nullptr;
    }
};
const UINavigation kSubmit{0, 0, true, false};

// Tests call Navigate on gui directly, while engine.Step runs its frame, where lost focus is
// noticed and lastFrame is renewed.
class FocusNavigationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        gui.SetScreenSize(kScreen);
        engine.AddSystem(&gui);
    }
    // An empty string means that nothing has the focus, so widgets in these tests need names that
    // are not empty.
    std::string Focused() const {
        Widget* w = gui.focusedWidget();
        return w ? w->gameObject()->name : "";
    }
    // Three columns 150 apart, two rows 100 apart, named r<row>c<column>.
    void MakeGrid(GameObject* parent = nullptr, int depth = 0) {
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                std::string name = "r" + std::to_string(r) + "c" + std::to_string(c);
                // Columns land at x -150, 0 and 150 and rows at y 50 and -50, so r0c2 sits at
                // {150, 50}.
                Button* b = Add<Button>(name, {float(c - 1) * 150.0f, 50.0f - float(r) * 100.0f}, {100, 40}, parent);
                b->depth = depth;
                // The name is captured by value because it ends with this pass of the loop, while
                // the handler stays on the button.
                b->AddClick([this, name](const ClickArgs&) { clicks.push_back(name); });
            }
        }
    }

    GuiSystem gui;
    std::vector<std::string> clicks;
};

} // namespace

TEST_F(FocusNavigationTest, FirstInputFocusesTheTopLeftThenMovesGoToTheNearestThatWay) {
    MakeGrid();
    EXPECT_EQ(Focused(), "");
    gui.Navigate(Move(1, 0));
    EXPECT_EQ(Focused(), "r0c0") << "the first input only picks the starting widget";
    EXPECT_TRUE(gui.focusRingVisible());

    struct Case {
        int x, y;
        const char* to;
    } path[] = {
        {1, 0, "r0c1"},  {1, 0, "r0c2"},  {1, 0, "r0c2"},  // nothing further right: stays
        {0, -1, "r1c2"}, {0, -1, "r1c2"}, {-1, 0, "r1c1"}, {0, 1, "r0c1"},
        {-1, 0, "r0c0"}, {0, 1, "r0c0"},
    };
    // The moves build on one another: each starts from the widget where the one before it ended.
    for (const Case& c : path) {
        gui.Navigate(Move(c.x, c.y));
        EXPECT_EQ(Focused(), c.to) << "move " << c.x << "," << c.y;
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(FocusNavigationTest, ADistantWidgetStraightAheadBeatsANearOneOffToTheSide) {
    Add<Button>("from", {-200, 0}, {60, 40});
    Add<Button>("ahead", {100, 0}, {60, 40});     // 300 to the right
    Add<Button>("aside", {-80, 120}, {60, 40});   // nearer (about 170) but mostly above
    gui.Navigate(Move(1, 0));
    // Height decides before the left edge does: "from" lies further left, but "aside" is 120
    // higher.
    ASSERT_EQ(Focused(), "aside") << "highest on screen starts";
    gui.Navigate(Move(0, -1));
    ASSERT_EQ(Focused(), "from");
    // Seen from "from", "aside" is 120 right and 120 up, while "ahead" is 300 right and level.
    // Plain distance would choose the wrong one.
    gui.Navigate(Move(1, 0));
    EXPECT_EQ(Focused(), "ahead");
}

TEST_F(FocusNavigationTest, SubmitPressesTheFocusedWidgetLikeAPointerRelease) {
    Button* ok = Add<Button>("btnOk", {0, 100}, {100, 40});
    std::vector<std::string> seen;
    ok->AddClick("OnOk", {{"sender", Ref<GameObject>(ok->gameObject())}}, [&](const ClickArgs& a) {
        GameObject* bound = a.Object("sender");
        GameObject* current = UIEvents::CurrentSender();
        seen.push_back(std::string(a.handler) + ":" + (bound ? bound->name : "?") + ":" +
                       (current ? current->name : "none"));
    });
    // Button, toggle and slider stand in one column 100 apart, so every move down reaches the next
    // of them.
    Toggle* toggle = Add<Toggle>("tgl", {0, 0}, {32, 32});
    Slider* slider = Add<Slider>("sld", {0, -100}, {200, 24});
    slider->SetValueWithoutNotify(0.5f);

    // With no focus yet, a submit is spent on picking the topmost widget, btnOk. The next one
    // presses it.
    gui.Navigate(kSubmit);  // focuses only
    EXPECT_TRUE(seen.empty());
    gui.Navigate(kSubmit);
    EXPECT_EQ(seen, (std::vector<std::string>{"OnOk:btnOk:btnOk"}));
    EXPECT_EQ(UIEvents::CurrentSender(), nullptr);

    gui.Navigate(Move(0, -1));
    ASSERT_EQ(Focused(), "tgl");
    gui.Navigate(kSubmit);
    EXPECT_TRUE(toggle->isOn());
    gui.Navigate(kSubmit);
    EXPECT_FALSE(toggle->isOn());

    gui.Navigate(Move(0, -1));
    ASSERT_EQ(Focused(), "sld");
    gui.Navigate(kSubmit);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "a press does not jump the slider to its middle";
    // Still the one entry from btnOk: the submits on the toggle and the slider went to those
    // widgets alone.
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(FocusNavigationTest, OnASliderLeftAndRightStepTheValueAndUpAndDownLeave) {
    struct Case {
        float min, max, start;
        bool whole;
        std::vector<int> moves;
        float want;
    } cases[] = {
        {0.0f, 1.0f, 0.5f, false, {1}, 0.55f},
        {0.0f, 1.0f, 0.5f, false, {-1, -1, -1}, 0.35f},
        {0.0f, 1.0f, 0.98f, false, {1}, 1.0f},  // clamped at the end
        {20.0f, 120.0f, 60.0f, false, {1, 1}, 70.0f},
        {0.0f, 4.0f, 2.0f, true, {1}, 3.0f},  // whole numbers: never a step that rounds away
    };
    // A step is a twentieth of the range: 0.05 on 0..1, and 5 on 20..120, so two steps take 60 to
    // 70. With whole numbers on 0..4 a twentieth is 0.2, which would round back to 2, so the step
    // is 1 and the result 3.
    for (const Case& c : cases) {
        Slider* s = Add<Slider>("sld", {0, 0}, {200, 24});
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        s->SetValueWithoutNotify(c.start);
        int changes = 0;
        s->AddValueChanged([&](float) { ++changes; });
        // Nothing has the focus at the start of a case, so this only picks the slider and leaves
        // its value alone.
        gui.Navigate(kSubmit);
        ASSERT_EQ(gui.focusedWidget(), s);
        for (int m : c.moves) gui.Navigate(Move(m, 0));
        EXPECT_NEAR(s->value(), c.want, 1e-4f) << c.min << ".." << c.max << " from " << c.start;
        EXPECT_EQ(changes, int(c.moves.size())) << "each step notifies";
        EXPECT_EQ(gui.focusedWidget(), s) << "left and right stay on the slider";
        // The slider has to go, and a frame has to pass, before the next case, or the old one
        // would still be there to take the focus.
        engine.Destroy(s->gameObject());
        engine.Step(0.02f);
    }

    Slider* s = Add<Slider>("sld", {0, 0}, {200, 24});
    Add<Button>("below", {0, -80}, {100, 40});
    gui.Navigate(kSubmit);
    gui.Navigate(Move(0, -1));
    EXPECT_EQ(Focused(), "below");
    EXPECT_FLOAT_EQ(s->value(), 0.0f);
}

TEST_F(FocusNavigationTest, AnOpenWindowKeepsTheFocusInsideItAndClosingItLetsGo) {
    MakeGrid();
    // Away from the window's panel, so a pointer could still press it: the window
    // alone must keep the focus from going there.
    Add<Button>("corner", {-350, 250}, {60, 40});
    // A window of its own canvas, over the menu: a panel and two buttons, the way
    // the game builds its windows and message boxes.
    GameObject* top = engine.CreateObject("WindowCanvas");
    // The higher sort order puts this canvas in front of the fixture's own, where the grid and
    // "corner" are.
    top->AddComponent<UIRoot>([](UIRoot& r) { r.sortOrder = 10; });
    GameObject* window = engine.CreateObject("wnd", top);
    window->AddComponent<TextureWidget>([](TextureWidget& w) {
        w.size = {400, 200};
        // The panel takes the presses over the area it covers, 200..600 by 200..400 in window
        // pixels. "corner" lies outside that, at x 20..80.
        w.raycastTarget = true;
    });
    Add<Button>("btnYes", {-80, -40}, {120, 40}, window);
    Add<Button>("btnNo", {80, -40}, {120, 40}, window);
    // Hidden at first, so that the focus can start on the menu and then be taken away by the
    // window opening.
    window->SetActive(false);

    gui.Navigate(Move(0, 1));
    // At y 250 this button is higher than the whole grid, so the first input starts there.
    EXPECT_EQ(Focused(), "corner");
    window->SetActive(true);
    engine.Step(0.02f);
    EXPECT_EQ(Focused(), "") << "a window over the focus takes it away";
    gui.Navigate(Move(1, 0));
    EXPECT_EQ(Focused(), "btnYes");
    // Moves in all four directions, several of which have no button of the window ahead of them.
    // The focus must then stay put and not slip to the menu behind.
    for (UINavigation nav : {Move(1, 0), Move(1, 0), Move(0, 1), Move(-1, 0), Move(-1, 0), Move(0, -1)}) {
        gui.Navigate(nav);
        EXPECT_TRUE(Focused() == "btnYes" || Focused() == "btnNo") << Focused();
    }

    // The same inside one canvas: a window at a higher depth.
    window->SetActive(false);
    engine.Step(0.02f);
    EXPECT_EQ(Focused(), "");
    GameObject* box = Group("box", {0, 0});
    box->AddComponent<TextureWidget>([](TextureWidget& w) {
        w.size = {300, 120};
        w.raycastTarget = true;
        // Same canvas as the grid, so depth alone puts the box in front: 5 against the grid's 0.
        // Its button needs the same depth to belong to that layer.
        w.depth = 5;
    });
    Add<Button>("btnOk", {0, 0}, {100, 40}, box)->depth = 5;
    // The focus is empty here, so this picks btnOk. As the box's only button, it must then keep
    // the focus against a move in each direction.
    gui.Navigate(Move(0, 1));
    for (UINavigation nav : {Move(1, 0), Move(-1, 0), Move(0, 1), Move(0, -1)}) {
        gui.Navigate(nav);
        EXPECT_EQ(Focused(), "btnOk");
    }
    engine.Destroy(box);
    engine.Step(0.02f);
    gui.Navigate(Move(0, 1));
    EXPECT_EQ(Focused(), "corner") << "back on the menu once the box went";
}

TEST_F(FocusNavigationTest, AWindowShownMidFrameLeavesNoRingBehindEvenForAFrame) {
    MakeGrid();
    GameObject* window = Group("wnd", {0, 0});
    window->AddComponent<TextureWidget>([](TextureWidget& w) {
        // Large enough to cover the whole grid, which reaches 200 to each side and 70 up and down
        // from the middle.
        w.size = {500, 300};
        w.raycastTarget = true;
        w.depth = 5;
    });
    Add<Button>("btnClose", {0, -100}, {100, 40}, window)->depth = 5;
    window->SetActive(false);
    auto* show = engine.CreateObject("Controller")->AddComponent<ShowInUpdate>();
    // Picks r0c0, and the frame after it draws the ring. Without that, the later check for a
    // missing ring would prove nothing.
    gui.Navigate(Move(0, 1));
    engine.Step(0.02f);
    ASSERT_TRUE(gui.lastFrame().focusRing);

    // The window opens during Update, inside the Step below. The focus therefore has to be checked
    // again after the updates and before that same frame is built, or the ring would be drawn once
    // over a covered button.
    show->target = window;
    engine.Step(0.02f);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(gui.lastFrame().focusRing);
    EXPECT_EQ(gui.focusedWidget(), nullptr);
}

TEST_F(FocusNavigationTest, FocusIsDroppedWhenItsWidgetGoesAwayOrStopsTakingPresses) {
    MakeGrid();
    struct Case {
        const char* how;
        void (*make)(Engine&, Button&);
    } cases[] = {
        {"destroyed", [](Engine& e, Button& b) { e.Destroy(b.gameObject()); }},
        {"hidden", [](Engine&, Button& b) { b.gameObject()->SetActive(false); }},
        {"disabled", [](Engine&, Button& b) { b.setEnabled(false); }},
        {"not interactable", [](Engine&, Button& b) { b.interactable = false; }},
    };
    // Nothing is restored between cases, so each one takes another button out of the grid. Six
    // buttons are enough for four cases and the new pick after each.
    for (const Case& c : cases) {
        // Picks a widget in the first case. Later the focus is already on the one chosen by the
        // previous submit, and with nothing usable above it the move leaves it there.
        gui.Navigate(Move(0, 1));
        Widget* w = gui.focusedWidget();
        ASSERT_NE(w, nullptr) << c.how;
        // Copied before the change, since the first case destroys the widget that owns the name.
        std::string name = w->gameObject()->name;
        // The cast holds because the grid adds nothing but buttons to this test.
        c.make(engine, *static_cast<Button*>(w));
        engine.Step(0.02f);
        EXPECT_EQ(gui.focusedWidget(), nullptr) << c.how;
        EXPECT_FALSE(gui.lastFrame().focusRing) << c.how;
        gui.Navigate(kSubmit);  // picks a new one, presses nothing
        EXPECT_NE(Focused(), "") << c.how;
        EXPECT_NE(Focused(), name) << c.how;
        EXPECT_TRUE(clicks.empty()) << c.how;
    }
}

TEST_F(FocusNavigationTest, ThePointerHidesTheRingAndTheNextNavigationOnlyBringsItBack) {
    MakeGrid();
    gui.Navigate(Move(1, 0));
    engine.Step(0.02f);
    EXPECT_TRUE(gui.lastFrame().focusRing);

    struct Case {
        const char* what;
        pf::InputEvent event;
    } cases[] = {
        {"motion", Motion(10, 10, 3, 0)},
        {"press", MouseButton(pf::kPointerLeft, true, 10, 10)},
        {"finger", Finger(pf::FingerPhase::Down, 1, 10, 10, 800, 600)},
    };
    for (const Case& c : cases) {
        gui.HandleEvent(c.event);
        EXPECT_FALSE(gui.focusRingVisible()) << c.what;
        engine.Step(0.02f);
        EXPECT_FALSE(gui.lastFrame().focusRing) << c.what;
        // Both kinds of release are sent whatever the case was, so that no press is still held
        // when the next case begins.
        gui.HandleEvent(MouseButton(pf::kPointerLeft, false, 10, 10));
        gui.HandleEvent(Finger(pf::FingerPhase::Up, 1, 10, 10, 800, 600));

        gui.Navigate(kSubmit);
        EXPECT_TRUE(gui.focusRingVisible()) << c.what;
        // Hiding the ring does not forget the focus: it returns on the widget that had it before.
        EXPECT_EQ(Focused(), "r0c0") << c.what;
        EXPECT_TRUE(clicks.empty()) << c.what << ": the press that brings the ring back clicks nothing";
        engine.Step(0.02f);
        EXPECT_TRUE(gui.lastFrame().focusRing) << c.what;
    }
    // A warp in place (cursor lock) is not the player on the mouse.
    gui.HandleEvent(Motion(400, 300, 0, 0));
    EXPECT_TRUE(gui.focusRingVisible());
    // The ring is already showing, so this submit is not spent on bringing it back and presses
    // r0c0, the first click of the test.
    gui.Navigate(kSubmit);
    EXPECT_EQ(clicks, (std::vector<std::string>{"r0c0"}));
}

TEST_F(FocusNavigationTest, WidgetsThatAreNotNavigableAreNeverFocused) {
    Button* pause = Add<Button>("btnPause", {300, 250}, {80, 60});  // top right, first by position
    pause->navigable = false;
    pause->AddClick([this](const ClickArgs&) { clicks.push_back("btnPause"); });
    // More than one input is needed: the first would only pick a widget, and a second submit would
    // press it if it had been picked.
    for (UINavigation nav : {kSubmit, kSubmit, Move(1, 0), Move(0, 1)}) gui.Navigate(nav);
    EXPECT_EQ(Focused(), "") << "nothing else to focus: navigation does nothing";
    EXPECT_TRUE(clicks.empty());

    MakeGrid();
    // Goes to r0c0, r0c1 and r0c2, then tries up, right and diagonally. The pause button lies up
    // and to the right of r0c2, so those last moves would reach it if it could be focused.
    for (UINavigation nav : {Move(0, 1), Move(1, 0), Move(1, 0), Move(0, 1), Move(1, 0), Move(1, 1)}) {
        gui.Navigate(nav);
        EXPECT_NE(Focused(), "btnPause");
    }
    EXPECT_EQ(Focused(), "r0c2");
}
