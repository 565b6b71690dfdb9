#include "flow/GoOnHint.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"

void GoOnHint::Update() {
    // Written only when the kind of pointer changes, not every frame.
    const bool touch = pf::Input::touchControlsActive();
    if (shown_ && touch == touch_) return;
    pf::Label* label = gameObject()->GetComponent<pf::Label>();
    if (!label) return;
    label->text = touch ? kTap : kClick;
    shown_ = true, touch_ = touch;
}
