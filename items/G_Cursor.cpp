#include "items/G_Cursor.h"

#include <cmath>

#include "items/ItemIcon.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"
#include "world/ItemEmpty.h"

void G_Cursor::FindWidgets() {
    _tex = gameObject()->GetComponent<pf::TextureWidget>();
    _lbl = gameObject()->GetComponentInChildren<pf::Label>(true);
}

void G_Cursor::SetItem(std::shared_ptr<ItemBase> item) {
    // A click can come before this component's first frame.
    if (!_tex && !_lbl) FindWidgets();
    _dragItem = std::move(item);
    bool show = _dragItem && !ItemEmpty::IsEmpty(_dragItem.get());
    if (_tex) _tex->setEnabled(show);
    if (_lbl) _lbl->setEnabled(show);
    if (!show) return;
    if (_tex) _tex->uvRect = ItemIconUV(_dragItem->_uv2d);
    if (_lbl) _lbl->text = std::to_string(_dragItem->_Count);
}

glm::vec2 G_Cursor::CursorPosition(glm::vec2 pointer, glm::vec2 screen) const {
    glm::vec2 canvas = pointer - screen * 0.5f;
    // A canvas laid out for a reference resolution has its own units.
    if (const pf::UIRoot* root = gameObject()->GetComponentInParent<pf::UIRoot>()) {
        canvas = root->ScreenToCanvas({pointer.x, screen.y - pointer.y}, screen);
    }
    return {std::nearbyint(canvas.x), std::nearbyint(canvas.y)};
}

void G_Cursor::Update() {
    glm::vec2 screen{float(pf::Input::screenWidth()), float(pf::Input::screenHeight())};
    glm::vec2 at = CursorPosition(pf::Input::mousePosition(), screen);
    // Played with a pad there is no pointer to follow: the item rides on the slot
    // the focus is on.
    const pf::GuiSystem* gui = pf::GuiSystem::Current();
    if (const pf::Widget* focus = gui && gui->focusRingVisible() ? gui->focusedWidget() : nullptr) {
        at = glm::vec2(focus->transform().position()) + kFocusOffset;
    }
    transform().localPosition = {at.x, at.y, transform().localPosition.z};
}
