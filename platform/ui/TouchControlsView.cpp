#include "platform/ui/TouchControlsView.h"

#include <algorithm>

#include "platform/input/TouchControls.h"
#include "platform/ui/UIPainter.h"

namespace pf {

namespace {
const glm::vec4 kFill{1.0f, 1.0f, 1.0f, 0.16f};
const glm::vec4 kFillHeld{1.0f, 1.0f, 1.0f, 0.38f};
const glm::vec4 kRing{1.0f, 1.0f, 1.0f, 0.55f};
const glm::vec4 kRingHeld{1.0f, 0.85f, 0.40f, 0.90f};
const glm::vec4 kInk{1.0f, 1.0f, 1.0f, 0.85f};
const glm::vec4 kLookHeld{1.0f, 1.0f, 1.0f, 0.05f};
} // namespace

int DrawTouchControls(UIPainter& painter, const TouchControls& controls) {
    int drawn = 0;
    for (const TouchDrawItem& item : controls.DrawList()) {
        if (item.shape == TouchDrawItem::Shape::Rect) {
            // Half the screen: a hint while dragging is enough, text would only clutter.
            if (item.pressed) painter.FillRect(UIRect::FromCenter(item.center, item.halfSize * 2.0f), kLookHeld);
            ++drawn;
            continue;
        }
        float r = item.halfSize.x;
        painter.FillCircle(item.center, r, item.pressed ? kFillHeld : kFill);
        painter.Circle(item.center, r, item.pressed ? kRingHeld : kRing, std::max(2.0f, r * 0.06f));
        UIRect box = UIRect::FromCenter(item.center, glm::vec2(r * 2.0f));
        painter.Text(item.label, box, std::clamp(r * 0.42f, 12.0f, 26.0f), kInk, TextAlign::Center);
        ++drawn;
    }
    return drawn;
}

} // namespace pf
