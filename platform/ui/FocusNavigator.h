#pragma once
// Menus without a pointer: one widget of the front layer holds the focus, the pad
// (or whatever fills UINavigation) moves it and presses it.
//
// The front layer is what a pointer could press now, and no deeper than the top
// window: walking the widgets front to back, a navigable Button, Toggle or Slider
// that takes the pointer counts when a press at its centre would reach it (nothing
// in front of it there, its centre on screen, not under an ImGui window); the first
// backdrop
// (a widget that stops the pointer without reacting, like a window's panel) lying
// under a widget already counted closes the layer. So an open window, a message box
// or a full-screen ad keeps the focus inside it, and a plain menu offers every
// button.
//
// - The first navigation only puts the focus on the layer's widget whose centre is
//   highest on screen (leftmost of those level with it) and shows the ring; it does
//   not move or press anything yet. After the pointer hid the ring, the next
//   navigation likewise only shows it again, on the same widget.
// - moveX / moveY go to the nearest widget that way: centres compared, distance
//   along the move plus twice the distance across it; nothing that way leaves the
//   focus where it is (no wrap-around).
// - On a Slider moveX steps the value by a twentieth of its range (one whole
//   number at least when it takes whole numbers) instead of moving the focus.
// - submit presses the widget the way a pointer's release over it does
//   (OnPointerClick): a Button runs its click list with itself as the sender, a
//   Toggle switches; a Slider ignores it. A press in the same frame as a move goes
//   to the widget the ring was on.
// - confirm (Return) while the ring is not shown (the player has chosen nothing yet)
//   presses the front layer's widget marked `confirms` (a box's OK, a menu's Start)
//   when there is one; otherwise it is a submit.
// - cancel presses the front layer's widget marked `cancels` (a window's Back,
//   Resume or Cancel), wherever the focus is; nothing when there is none.
//
// The focus is a Ref, and is dropped as soon as its widget is destroyed, hidden,
// made non-interactable or no longer in the front layer (a window opened over it).
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Ref.h"
#include "platform/input/UINavigation.h"

namespace pf {

class Widget;
class WidgetTree;
struct WidgetEntry;

class FocusNavigator {
public:
    // True where something outside the widget tree (an ImGui window) takes the pointer.
    using Covered = std::function<bool(glm::vec2 point)>;

    // The front layer, front-most first.
    static std::vector<const WidgetEntry*> Layer(const WidgetTree& tree, const Covered& covered = {});

    // One frame's navigation; returns true when it did something.
    bool Navigate(const UINavigation& nav, const WidgetTree& tree, const Covered& covered = {});
    // Drops the focus when its widget is no longer in the front layer.
    void Validate(const WidgetTree& tree, const Covered& covered = {});

    Widget* focused() const { return focused_.get(); }
    // The ring shows on the focused widget until the pointer is used.
    bool ringVisible() const { return ringShown_ && focused(); }
    void HideRing() { ringShown_ = false; }
    void Reset();

private:
    static const WidgetEntry* First(const std::vector<const WidgetEntry*>& layer);
    static const WidgetEntry* Nearest(const std::vector<const WidgetEntry*>& layer, const WidgetEntry& from,
                                      glm::vec2 direction);
    static bool StepSlider(Widget& widget, int moveX);

    Ref<Widget> focused_;
    bool ringShown_ = false;
};

} // namespace pf
