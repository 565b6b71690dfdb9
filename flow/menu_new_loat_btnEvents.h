#pragma once
// The save-slot menu. Each slot is an object tagged "GuiToggle" with a toggle and a
// child "lblNo" whose label holds the slot number; the chosen slot lives only in
// the toggles. Start makes the chosen slot the current one and goes to the opening
// story for a new slot or straight into play for a saved one; Delete asks the
// confirmation box (the child "msgBox_delete") and forgets the slot on OK.
#include <optional>
#include <string_view>

#include "platform/engine/ComponentT.h"

namespace pf {
class GameObject;
}

class menu_new_loat_btnEvents : public pf::ComponentT<menu_new_loat_btnEvents> {
public:
    static constexpr std::string_view kSlotTag = "GuiToggle";
    static constexpr std::string_view kSlotLabelName = "lblNo";
    static constexpr std::string_view kDeleteBoxName = "msgBox_delete";

    // Logs "def data : " and the recent slot, and switches that slot's toggle on.
    void Start() override;

    // Every slot's toggle on exactly when its number is `index`.
    void SetToggleCheck(int index);
    // The number of the first slot whose toggle is on, in the order of the tag
    // search; with none on, logs "error" and gives -1.
    int GetSelectedData() const;

    void OnClick_Start();
    void OnClick_Delete();
    void OnClick_Cancel();

    // The slot number on a slot object's "lblNo" label; nothing when it has none
    // or the text is not a whole decimal number.
    static std::optional<int> SlotNumber(const pf::GameObject& slot);
};
