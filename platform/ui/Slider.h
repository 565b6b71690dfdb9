#pragma once
// A horizontal slider from minValue (left) to maxValue (right). A press sets the
// value under the pointer and dragging keeps following it, also beyond the ends
// (clamped). With wholeNumbers the value rounds to the nearest integer; with a step
// to the nearest minValue + k * step (and the ends), so a tap near an end gives the
// end. With valueText the value is written right of the track, in `valueWidth`
// units of room that the slider's size does not count.
// Value-changed handlers get the new value whenever it changes, from the pointer or
// from SetValue, with the slider as current sender; SetValueWithoutNotify is for
// bringing a slider up to date quietly.
#include <functional>
#include <string>

#include "platform/engine/ComponentT.h"
#include "platform/ui/ValueEvent.h"
#include "platform/ui/Widget.h"

namespace pf {

class Slider : public ComponentT<Slider, Widget> {
public:
    Slider();

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float step = 0.0f;  // 0: any value
    std::function<std::string(float)> valueText;
    float valueWidth = 80.0f;
    float valueFontSize = 22.0f;
    glm::vec4 trackColor{0.12f, 0.13f, 0.16f, 0.90f};
    glm::vec4 fillColor{0.36f, 0.60f, 0.90f, 1.0f};
    glm::vec4 knobColor{0.92f, 0.93f, 0.95f, 1.0f};

    float value() const { return Constrain(value_); }
    float normalizedValue() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    // The value a pointer at window x picks on a slider drawn over `rect`.
    float ValueAt(float x, const UIRect& rect) const;

    void AddValueChanged(ValueEvent<float>::Handler fn) { changed_.Add(std::move(fn)); }
    void AddValueChanged(const Lifetime& owner, ValueEvent<float>::Handler fn) { changed_.Add(owner, std::move(fn)); }

    bool interactive() const override { return interactable; }
    void OnPointerDown(glm::vec2 point, const UIRect& rect) override { SetValue(ValueAt(point.x, rect)); }
    void OnPointerDrag(glm::vec2 point, const UIRect& rect) override { SetValue(ValueAt(point.x, rect)); }
    void Draw(UIPainter& painter, const WidgetLayout& layout) const override;
    // What valueText says now; empty without one.
    std::string ShownValue() const { return valueText ? valueText(value()) : std::string(); }

private:
    float Constrain(float v) const;
    float value_ = 0.0f;
    ValueEvent<float> changed_;
};

} // namespace pf
