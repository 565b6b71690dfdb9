#include "flow/GoOnHint.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"

void GoOnHint::Update() {
    pf::Label* label = gameObject()->GetComponent<pf::Label>();
    if (label) label->text = pf::Input::touchControlsActive() ? kTap : kClick;
}
