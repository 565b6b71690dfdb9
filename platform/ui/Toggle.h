#pragma once
// An on/off box. Toggles of one canvas that share a non-zero group form a set of
// options: switching one on switches the others off, and clicking the one that is
// on leaves it on, so a click always leaves exactly one on. From code any toggle
// may be switched off, so a group can also have none on (no save slot chosen).
// Value-changed handlers get the new state, with the toggle as current sender.
#include "platform/engine/ComponentT.h"
#include "platform/ui/ValueEvent.h"
#include "platform/ui/Widget.h"

namespace pf {

class Toggle : public ComponentT<Toggle, Widget> {
public:
    Toggle();

    int group = 0;  // 0: on its own
    glm::vec4 boxColor{0.20f, 0.22f, 0.26f, 0.90f};
    glm::vec4 hoverColor{0.30f, 0.33f, 0.39f, 0.95f};
    glm::vec4 checkColor{0.95f, 0.80f, 0.30f, 1.0f};
    // The mark's margin inside the box, as a share of its size: 0 tints the whole box.
    float checkInset = 0.22f;

    bool isOn() const { return on_; }
    // Notifies when the state changes; switching on also switches off the others
    // of the group, each of which notifies in turn.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { on_ = on; }

    void AddValueChanged(ValueEvent<bool>::Handler fn) { changed_.Add(std::move(fn)); }
    void AddValueChanged(const Lifetime& owner, ValueEvent<bool>::Handler fn) { changed_.Add(owner, std::move(fn)); }

    bool interactive() const override { return interactable; }
    void OnPointerClick() override;
    void Draw(UIPainter& painter, const WidgetLayout& layout) const override;

private:
    void SwitchOffGroup();
    bool on_ = false;
    ValueEvent<bool> changed_;
};

} // namespace pf
