#pragma once
// The sender of the widget event being dispatched: the button whose click list is
// running, or the toggle or slider whose value-changed list is. Handlers bound to
// several buttons ask it which one fired (the pause button checks for "btnPause").
// Outside a dispatch there is no sender.
#include "platform/engine/Ref.h"

namespace pf {

class Button;
class GameObject;
class Widget;

class UIEvents {
public:
    static GameObject* CurrentSender();
    static Widget* CurrentWidget();
    static Button* CurrentButton();  // null when the sender is not a button

    // Makes `widget` the sender for the scope's life; dispatches nest (a handler
    // may click another button) and the outer sender returns afterwards.
    class Scope {
    public:
        explicit Scope(Widget* widget);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Ref<Widget> previous_;
    };
};

} // namespace pf
