#pragma once
// Closes the gap a hidden row leaves in a panel laid out top to bottom. While every
// object of `row` is inactive, the panel (the widget on this object) is `gap` canvas
// units shorter at the top and the children above the row come down by `gap` with
// it; the children below the row stay where they are on screen. When the row shows
// again it gets its room back. The row's objects are children of this one.
//
//   auto* c = window->AddComponent<pf::CollapseHiddenRow>();
//   c->row = {caption->gameObject(), slider->gameObject()};
//   c->gap = 100.0f;  // from the row above to the row's own top
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {

class GameObject;

class CollapseHiddenRow : public ComponentT<CollapseHiddenRow> {
public:
    std::vector<Ref<GameObject>> row;
    float gap = 0.0f;

    void LateUpdate() override;
    bool collapsed() const { return collapsed_; }

private:
    bool RowHidden() const;
    // Moves everything by one gap: +1 to collapse, -1 to open again.
    void Shift(float direction);
    void ShiftLandscape(float direction);

    bool collapsed_ = false;
    std::vector<Ref<GameObject>> above_;  // the children above the row
};

} // namespace pf
