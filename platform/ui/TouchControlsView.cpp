/*
 * Turns the input layer's draw list into painter calls, in list order, so later items lie over
 * earlier ones. The item's kind picks the look: circles or the look area for controls, dots for
 * resize handles, rounded boxes for commands. No state is kept between calls; the pressed flag
 * comes with each item and layout mode is read once per call.
 */
#include "platform/ui/TouchControlsView.h"

#include <algorithm>

#include "platform/input/TouchControls.h"
#include "platform/ui/UIPainter.h"

namespace pf {

namespace {
// Red, green, blue, alpha. The low alphas let the game show through; holding a control raises its
// fill from 0.16 to 0.38.
const glm::vec4 kFill{1.0f, 1.0f, 1.0f, 0.16f};
const glm::vec4 kFillHeld{1.0f, 1.0f, 1.0f, 0.38f};
const glm::vec4 kRing{1.0f, 1.0f, 1.0f, 0.55f};
const glm::vec4 kRingHeld{1.0f, 0.85f, 0.40f, 0.90f};
const glm::vec4 kInk{1.0f, 1.0f, 1.0f, 0.85f};
const glm::vec4 kLookHeld{1.0f, 1.0f, 1.0f, 0.05f};
// Layout mode: the screen dims a little so the editable outlines stand out.
const glm::vec4 kLayoutShade{0.0f, 0.0f, 0.0f, 0.30f};
const glm::vec4 kOutline{0.45f, 0.85f, 1.0f, 0.95f};
const glm::vec4 kHandle{0.45f, 0.85f, 1.0f, 0.80f};
const glm::vec4 kCommand{0.10f, 0.20f, 0.30f, 0.90f};
const glm::vec4 kCommandHeld{0.20f, 0.40f, 0.55f, 0.95f};

void DrawControl(UIPainter& painter, const TouchDrawItem& item, bool layout) {
    float r = item.halfSize.x;
    painter.FillCircle(item.center, r, item.pressed ? kFillHeld : kFill);
    // Layout mode outranks pressed, so rings keep the outline colour while controls are being
    // arranged.
    const glm::vec4 ring = layout ? kOutline : item.pressed ? kRingHeld : kRing;
    // 6% of the radius but at least 2 pixels: r = 50 gives 3, while r = 20 would give 1.2 and is
    // raised to 2.
    painter.Circle(item.center, r, ring, std::max(2.0f, r * 0.06f));
    UIRect box = UIRect::FromCenter(item.center, glm::vec2(r * 2.0f));
    painter.Text(item.label, box, TouchLabelSize(item.label, r), kInk, TextAlign::Center);
}

void DrawLookArea(UIPainter& painter, const TouchDrawItem& item, bool layout) {
    const UIRect area = UIRect::FromCenter(item.center, item.halfSize * 2.0f);
    // Half the screen: a hint while dragging is enough, text would only clutter.
    if (item.pressed) painter.FillRect(area, kLookHeld);
    if (layout) painter.FrameRect(area, kOutline, 2.0f);
}

void DrawCommand(UIPainter& painter, const TouchDrawItem& item) {
    const UIRect box = UIRect::FromCenter(item.center, item.halfSize * 2.0f);
    painter.FillRect(box, item.pressed ? kCommandHeld : kCommand, 8.0f);
    painter.FrameRect(box, kOutline, 2.0f, 8.0f);
    // Text takes 0.9 of the half height within 14..30: a half height of 24 gives 21.6.
    painter.Text(item.label, box, std::clamp(item.halfSize.y * 0.9f, 14.0f, 30.0f), kInk, TextAlign::Center);
}
} // namespace

float TouchLabelSize(std::string_view label, float radius) {
    float size = std::clamp(radius * 0.45f, kMinTouchLabelPx, 30.0f);
    // Shrink a long name to fit across the circle, but never below the legible size.
    const float room = radius * TouchControls::kLabelRoom;
    const float wide = UIPainter::MeasureText(label, size).x;
    // Text width grows in proportion to size, so one division is enough: size 27, width 120 and
    // room 100 give 22.5. Where the floor wins, the label may be wider than the room.
    if (wide > room) size = std::max(kMinTouchLabelPx, size * room / wide);
    return size;
}

int DrawTouchControls(UIPainter& painter, const TouchControls& controls) {
    const bool layout = controls.layoutMode();
    // The look area reaches the bottom right corner: its far corner is the screen size.
    if (layout) painter.FillRect(UIRect{glm::vec2(0.0f), controls.lookAreaMax()}, kLayoutShade);
    int drawn = 0;
    bool lookDrawn = false;
    for (const TouchDrawItem& item : controls.DrawList()) {
        switch (item.kind) {
        case TouchDrawItem::Kind::Control:
            if (item.shape == TouchDrawItem::Shape::Rect && !lookDrawn) {
                DrawLookArea(painter, item, layout);
                lookDrawn = true;
            } else {
                DrawControl(painter, item, layout);
            }
            break;
        case TouchDrawItem::Kind::Handle:
            painter.FillCircle(item.center, item.halfSize.x, item.pressed ? kRingHeld : kHandle);
            painter.Circle(item.center, item.halfSize.x, kInk, 2.0f);
            break;
        case TouchDrawItem::Kind::Command: DrawCommand(painter, item); break;
        }
        // Counts each list item, handles and commands included, and the look area even when
        // nothing was painted for it.
        ++drawn;
    }
    return drawn;
}

} // namespace pf
