/*
 * Converts between a pointer's x, a value and a knob position. Pointer events turn x into a value
 * with ValueAt and hand it to SetValue, which runs the handlers only if the constrained result
 * differs from the current one. value() constrains again on each read, so a changed range or step
 * counts at once.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIEvents.h"
#include "platform/ui/UIPainter.h"

namespace pf {

Slider::Slider() {
    size = {240.0f, 24.0f};
    raycastTarget = true;
}

float Slider::Constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through, so it becomes the low end first, as do infinities.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // From 0 to 10 in steps of 4, 9 gives 8, while 10 rounds up to 12 and is clamped back to 10.
    if (step > 0.0f) v = std::clamp(lo + std::round((v - lo) / step) * step, lo, hi);
    if (!wholeNumbers) return v;
    // The nearest whole number inside the range; a range holding none keeps v.
    float first = std::ceil(lo), last = std::floor(hi);
    return first <= last ? std::clamp(std::round(v), first, last) : v;
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    // Holds for a reversed range too: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
    return span == 0.0f ? 0.0f : (value() - minValue) / span;
}

void Slider::SetValue(float v) {
    float next = Constrain(v);
    if (next == value()) {
        value_ = next;
        return;
    }
    // Stored before the handlers run, so that one reading value() gets the new value.
    value_ = next;
    UIEvents::Scope scope(this);
    changed_.Invoke(next);
}

float Slider::ValueAt(float x, const UIRect& rect) const {
    float width = rect.size().x;
    float t = width > 0.0f ? std::clamp((x - rect.min.x) / width, 0.0f, 1.0f) : 0.0f;
    return Constrain(minValue + t * (maxValue - minValue));
}

void Slider::Draw(UIPainter& painter, const WidgetLayout& layout) const {
    const UIRect& r = layout.rect;
    float h = r.size().y;
    UIRect track{{r.min.x, r.center().y - h * 0.2f}, {r.max.x, r.center().y + h * 0.2f}};
    painter.FillRect(track, color * trackColor, h * 0.2f);
    float knobX = r.min.x + normalizedValue() * r.size().x;
    painter.FillRect({track.min, {knobX, track.max.y}}, color * fillColor, h * 0.2f);
    float knob = h * (layout.pressed ? 0.55f : 0.45f);
    painter.FillCircle({knobX, r.center().y}, knob, color * knobColor);
    if (!valueText) return;
    const float unit = layout.pixelsPerUnit;
    const UIRect room{{r.max.x + 14.0f * unit, r.min.y}, {r.max.x + (14.0f + valueWidth) * unit, r.max.y}};
    painter.Text(valueText(value()), room, valueFontSize * layout.pixelsPerUnit, color * knobColor, TextAlign::Left);
}

} // namespace pf
