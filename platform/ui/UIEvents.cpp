#include "platform/ui/UIEvents.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace pf {

namespace {
// The dispatch in progress; a Ref so a sender destroyed by its own handler reads as gone.
Ref<Widget> g_current;
} // namespace

GameObject* UIEvents::CurrentSender() {
    Widget* w = g_current.get();
    return w ? w->gameObject() : nullptr;
}

Widget* UIEvents::CurrentWidget() { return g_current.get(); }

Button* UIEvents::CurrentButton() { return dynamic_cast<Button*>(g_current.get()); }

UIEvents::Scope::Scope(Widget* widget) : previous_(g_current) { g_current = Ref<Widget>(widget); }

UIEvents::Scope::~Scope() { g_current = previous_; }

} // namespace pf
