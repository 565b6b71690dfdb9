#pragma once
// What the controls page of the configuration window lists: one row per mapped
// button (with its first and second binding) and one per direction of each key
// axis, in the player's words, and the warning a row shows when one of its keys
// is bound elsewhere too.
#include <string>
#include <vector>

#include "platform/input/InputMap.h"

struct ControlRow {
    std::string caption;
    std::vector<pf::InputSlot> slots;  // first and second for a button, one for an axis direction
};

// The axis directions first (Horizontal positive, negative, then Vertical), then
// the buttons in map order, leaving out those no key can serve ("LookAt").
std::vector<ControlRow> ControlRowsOf(const pf::InputMap& map);

// "Inventory" for "Inventry", "Move left" for the negative side of "Horizontal";
// a name it does not know reads as itself.
std::string SlotCaption(const pf::InputSlot& slot);

// A binding as a player reads it: "Left mouse button" for pointer button 0, keys by
// their name on the keyboard ("Space", "Left Shift"); "" for none.
std::string PlayerKeyName(const pf::InputBinding& binding);

// The object name scripts click: "btnBind_Jump_0", "btnBind_Jump_1",
// "btnBind_Horizontal_pos", "btnBind_Horizontal_neg".
std::string BindButtonName(const pf::InputSlot& slot);

// "Q is also Jump", one clause per key of the row shared with other names ("Space is
// also Jump and Move forward; Left mouse button is also Place block"); empty when none.
std::string ConflictWarning(const ControlRow& row, const std::vector<pf::InputConflict>& conflicts);
