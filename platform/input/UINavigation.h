#pragma once
// What a frame asks of the focused widget when menus are driven without a pointer:
// move the focus one step (x right, y up; -1, 0 or +1 each), press it (the pad's A)
// or back out (the pad's B). The input layer fills it; the UI layer reads it.
// `confirm` is the keyboard's Return: the front layer's own answer (a box's OK, a
// menu's Start) while the player has not put the focus anywhere, else a press.
namespace pf {

struct UINavigation {
    int moveX = 0;
    int moveY = 0;
    bool submit = false;
    bool cancel = false;
    bool confirm = false;

    bool any() const { return moveX != 0 || moveY != 0 || submit || cancel || confirm; }
};

} // namespace pf
