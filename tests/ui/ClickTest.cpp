/*
 * Follows a press and release until they become a click, first through a PointerRouter alone and
 * then through a whole GuiSystem fed with input events. Tap hands both halves to the router along
 * with the widget tree, click handlers append text to the shared calls list, and the tests compare
 * that list or its length with what should have run. Widgets are placed as offsets from the
 * screen's middle with y up, while pointers use window pixels with y down, so a widget at {0, 100}
 * is hit at {400, 200}. Tests about handler order, ownership and nesting call Click directly and
 * need no pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIEvents.h"
#include "tests/input/InputEvents.h"
#include "tests/ui/UiTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

// Differs from kMousePointer, so one router can hold a press for each of them at once.
constexpr TouchPointerId kFinger{7, 1};

class ClickTest : public UiFixture {
protected:
    // Tree() is asked for again at the release, so the second half is judged by the widgets as
    // they are then, not as they were at the press.
    void Tap(glm::vec2 down, glm::vec2 up, TouchPointerId id = kMousePointer) {
        router.Down(id, down, Tree());
        router.Up(id, up, Tree());
    }
    PointerRouter router;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(ClickTest, ClickRunsHandlersInOrderWithTheirSenderOnlyDuringDispatch) {
    // Cells built the way the inventory builds them: each bound with its own object.
    Button* cells[2];
    for (int i = 0; i < 2; ++i) {
        // Cells are 36 wide and 36 apart, so they touch: cell 0 covers window x 382..418 and cell
        // 1 covers 418..454.
        cells[i] = Add<Button>(std::to_string(i), {float(i) * 36.0f, 0}, {36, 36});
        GameObject* cell = cells[i]->gameObject();
        // Each entry reads handler:bound object:current sender. The bound object comes from the
        // arguments given here and the current sender from the dispatch, so "OnSellClick:1:1"
        // shows that both name the clicked cell.
        cells[i]->AddClick("OnSellClick", {{"sender", Ref<GameObject>(cell)}}, [&](const ClickArgs& a) {
            GameObject* sender = a.Object("sender");
            calls.push_back(std::string(a.handler) + ":" + (sender ? sender->name : "?") + ":" +
                            (UIEvents::CurrentSender() ? UIEvents::CurrentSender()->name : "none"));
        });
        // Bound without a name or arguments, this handler still gets its sender from the dispatch.
        // Being added second, it must also log second.
        cells[i]->AddClick([&](const ClickArgs& a) { calls.push_back("second:" + a.sender->name); });
    }
    EXPECT_EQ(UIEvents::CurrentSender(), nullptr);

    Tap({436, 300}, {440, 302});  // press and release inside cell 1
    EXPECT_EQ(calls, (std::vector<std::string>{"OnSellClick:1:1", "second:1"}));
    EXPECT_EQ(UIEvents::CurrentSender(), nullptr) << "the sender lives only while the click is dispatched";
    EXPECT_EQ(UIEvents::CurrentButton(), nullptr);

    calls.clear();
    Tap({400, 300}, {400, 300}, kFinger);  // a finger clicks the same way
    EXPECT_EQ(calls, (std::vector<std::string>{"OnSellClick:0:0", "second:0"}));
}

TEST_F(ClickTest, PressAndReleaseMustBothBeOnTheSameShownWidget) {
    Button* a = Add<Button>("a", {0, 0}, {100, 40});
    Add<Button>("b", {0, 100}, {100, 40});
    a->AddClick([&](const ClickArgs&) { calls.push_back("a"); });

    // Each of these taps has only one half on a, or none on the widget that was pressed, so a's
    // handler must stay silent.
    Tap({400, 200}, {400, 300});  // pressed on b, released on a
    Tap({400, 300}, {400, 200});  // pressed on a, released on b
    Tap({400, 300}, {400, 500});  // released on nothing
    EXPECT_TRUE(calls.empty());

    // Dragging off and back before letting go still clicks.
    router.Down(kMousePointer, {400, 300}, Tree());
    router.Move(kMousePointer, {400, 500}, Tree());
    // Leaving the widget ends the pressed look but not the hold: the router still remembers a,
    // which is why moving back makes it pressed again without a new Down.
    EXPECT_FALSE(router.IsPressed(a));
    router.Move(kMousePointer, {400, 300}, Tree());
    EXPECT_TRUE(router.IsPressed(a));
    EXPECT_TRUE(router.Up(kMousePointer, {400, 300}, Tree()));
    EXPECT_EQ(calls.size(), 1u);

    // Hidden when released, or hidden when pressed: no click.
    router.Down(kMousePointer, {400, 300}, Tree());
    a->gameObject()->SetActive(false);
    // Up returns whether a click came of it. Here a was held but is no longer shown at the
    // release.
    EXPECT_FALSE(router.Up(kMousePointer, {400, 300}, Tree()));
    router.Down(kMousePointer, {400, 300}, Tree());
    a->gameObject()->SetActive(true);
    EXPECT_FALSE(router.Up(kMousePointer, {400, 300}, Tree())) << "the press found nothing to hold";
    EXPECT_EQ(calls.size(), 1u);

    // Two pointers at once each click what they pressed.
    router.Down(kMousePointer, {400, 300}, Tree());
    router.Down(kFinger, {400, 200}, Tree());
    // The finger holds b and lets go over a, so it clicks nothing. The mouse's own hold on a is
    // untouched by that and brings the count to 2.
    EXPECT_FALSE(router.Up(kFinger, {400, 300}, Tree()));
    EXPECT_TRUE(router.Up(kMousePointer, {400, 300}, Tree()));

    // Destroyed while held.
    router.Down(kMousePointer, {400, 300}, Tree());
    // The router still holds a press on a at this point and must cope with the object being gone.
    // The final count stays at 2: one click from the drag, one from the two pointers.
    engine.Destroy(a->gameObject());
    EXPECT_FALSE(router.Up(kMousePointer, {400, 300}, Tree()));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ClickTest, ABackdropSwallowsPressesAndAPictureLetsThemThrough) {
    Button* under = Add<Button>("under", {0, 0}, {100, 40});
    under->AddClick([&](const ClickArgs&) { calls.push_back("under"); });
    // Lies wholly inside the button and, until raycastTarget is set, does not stop the press from
    // reaching it.
    TextureWidget* icon = Add<TextureWidget>("icon", {0, 0}, {30, 30});  // the cursor's icon over the cell
    Tap({400, 300}, {400, 300});
    EXPECT_EQ(calls.size(), 1u);
    // Now the icon takes the press itself. It has no click to run, so the count stays at 1.
    icon->raycastTarget = true;
    Tap({400, 300}, {400, 300});
    EXPECT_EQ(calls.size(), 1u);
    // The icon is out of the way again, so only the button's own interactable flag can be what
    // prevents this click.
    under->interactable = false;
    icon->raycastTarget = false;
    Tap({400, 300}, {400, 300});
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ClickTest, OwnedHandlersStopWithTheirOwnerAndHandlersMayChangeTheList) {
    Button* b = Add<Button>("b", {0, 0}, {100, 40});
    GameObject* window = engine.CreateObject("window");
    // The first argument is the owner: the handler lives on b but lasts only as long as window
    // does.
    b->AddClick(*window, "OnOk", {}, [&](const ClickArgs&) { calls.push_back("owned"); });
    b->AddClick([&](const ClickArgs&) {
        calls.push_back("adder");
        // Adds to the very list that is being run, so the dispatch must survive the list growing
        // under it.
        b->AddClick([&](const ClickArgs&) { calls.push_back("added"); });
    });
    b->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"owned", "adder"})) << "a handler added in a click runs from the next";
    engine.Destroy(window);
    calls.clear();
    b->Click();
    // Only the handler added by the first click shows up here. This click adds another, which
    // would run from a third.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "added"}));
}

TEST_F(ClickTest, NestedDispatchRestoresTheOuterSender) {
    Button* outer = Add<Button>("outer", {0, 0}, {10, 10});
    Button* inner = Add<Button>("inner", {0, 50}, {10, 10});
    inner->AddClick([&](const ClickArgs&) { calls.push_back(UIEvents::CurrentSender()->name); });
    outer->AddClick([&](const ClickArgs&) {
        // Click runs inner's handlers to the end before it returns, so "inner" is logged first.
        // The dispatch must then put back the outer button and not just clear it, or the next line
        // would log "lost".
        inner->Click();
        calls.push_back(UIEvents::CurrentButton() == outer ? "outer again" : "lost");
    });
    outer->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "outer again"}));
}

// The whole road: SDL events through the GUI system's listener to the handler.
TEST_F(ClickTest, GuiSystemTurnsMouseAndFingerEventsIntoClicks) {
    GuiSystem gui;
    gui.SetScreenSize(kScreen);
    engine.AddSystem(&gui);
    Button* b = Add<Button>("btn", {100, -100}, {80, 40});  // window pixels 460..540 × 380..420
    b->AddClick([&](const ClickArgs& a) { calls.push_back(a.sender->name); });

    gui.HandleEvent(Motion(500, 400, 0, 0));
    gui.HandleEvent(MouseButton(pf::kPointerLeft, true, 500, 400));
    engine.Step(0.02f);
    EXPECT_TRUE(gui.pointers().IsPressed(b));
    EXPECT_TRUE(calls.empty()) << "a press alone is no click";
    // Released 5 pixels right and 10 down from the press, still inside the button, so it counts as
    // a click.
    gui.HandleEvent(MouseButton(pf::kPointerLeft, false, 505, 410));
    engine.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"btn"}));

    // SDL's mouse copies of touches are not clicks of their own; the finger is.
    gui.HandleEvent(MouseButton(pf::kPointerLeft, true, 500, 400, true));
    // The finger's pair is interleaved with the mouse copies, whose last argument marks them as
    // coming from touch. The count may rise by just one, from 1 to 2.
    gui.HandleEvent(Finger(pf::FingerPhase::Down, 3, 500, 400, 800, 600));
    gui.HandleEvent(MouseButton(pf::kPointerLeft, false, 500, 400, true));
    gui.HandleEvent(Finger(pf::FingerPhase::Up, 3, 500, 400, 800, 600));
    engine.Step(0.02f);
    EXPECT_EQ(calls.size(), 2u);

    // The right button does not click.
    gui.HandleEvent(MouseButton(pf::kPointerRight, true, 500, 400));
    gui.HandleEvent(MouseButton(pf::kPointerRight, false, 500, 400));
    engine.Step(0.02f);
    EXPECT_EQ(calls.size(), 2u);
    // The answer is the button's centre in window pixels: 400 + 100 across and 300 + 100 down.
    EXPECT_EQ(gui.FindClickable("btn"), glm::vec2(500, 400));
    EXPECT_TRUE(gui.IsPointerOverUI());
}

// Laying out the on-screen controls, every press moves one of them: a drag that
// starts or ends over a widget presses nothing.
TEST_F(ClickTest, NoWidgetIsPressedWhileTheTouchControlsAreLaidOut) {
    InputSystem input;
    input.SetScreenSize(int(kScreen.x), int(kScreen.y));
    // The GUI is given the input system here, which is how the layout mode set on input reaches
    // it.
    GuiSystem gui(nullptr, &input);
    gui.SetScreenSize(kScreen);
    engine.AddSystem(&gui);
    Button* b = Add<Button>("btn", {100, -100}, {80, 40});  // window pixels 460..540 × 380..420
    b->AddClick([&](const ClickArgs& a) { calls.push_back(a.sender->name); });

    input.SetTouchLayoutMode(true);
    gui.HandleEvent(MouseButton(pf::kPointerLeft, true, 500, 400));
    gui.HandleEvent(MouseButton(pf::kPointerLeft, false, 500, 400));
    engine.Step(0.02f);
    EXPECT_TRUE(calls.empty());

    // The same press and release now click, which shows that the mode, and not the position, kept
    // the first pair silent.
    input.SetTouchLayoutMode(false);
    gui.HandleEvent(MouseButton(pf::kPointerLeft, true, 500, 400));
    gui.HandleEvent(MouseButton(pf::kPointerLeft, false, 500, 400));
    engine.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"btn"}));
}
