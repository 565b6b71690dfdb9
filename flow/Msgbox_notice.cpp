/*
 * Shows a message that is stored only in the box's child label.
 */
#include "flow/Msgbox_notice.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"

namespace {
// Null without a "Text" child or a label on it; Show then still opens the box, and text() returns
// an empty string.
pf::Label* TextOf(pf::Transform& box) {
    pf::Transform* child = box.Find("Text");
    return child ? child->gameObject()->GetComponent<pf::Label>() : nullptr;
}
} // namespace

void Msgbox_notice::Show(const std::string& text) {
    if (pf::Label* label = TextOf(transform())) label->text = text;
    gameObject()->SetActive(true);
}

void Msgbox_notice::OnClick_ok() { gameObject()->SetActive(false); }

std::string Msgbox_notice::text() {
    pf::Label* label = TextOf(transform());
    return label ? label->text : std::string();
}
