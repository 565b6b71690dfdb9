/*
 * Holds one pending action: ShowMag stores it and shows the box, and OnClick_ok runs it.
 */
#include "flow/Msgbox_deleteOk.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"

void Msgbox_deleteOk::ShowMag(OkBtnDelegate okfunc) {
    _okFunc = std::move(okfunc);
    gameObject()->SetActive(true);
}

void Msgbox_deleteOk::OnClick_ok() {
    // A copy: the callback may ask for the box again and replace _okFunc.
    OkBtnDelegate run = _okFunc;
    // Calling an empty std::function would throw.
    if (run) run();
    gameObject()->SetActive(false);
}

// _okFunc stays stored until the next ShowMag replaces it.
void Msgbox_deleteOk::OnClick_Cancel() { gameObject()->SetActive(false); }

void Msgbox_deleteOk::SetText(const std::string& text) {
    pf::Transform* child = transform().Find("Text");
    pf::Label* label = child ? child->gameObject()->GetComponent<pf::Label>() : nullptr;
    if (label) label->text = text;
}
