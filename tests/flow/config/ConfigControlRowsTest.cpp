// What the controls page lists and how it words a shared key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "flow/config/ConfigControlRows.h"
#include "platform/input/Key.h"

using pf::InputBinding;
using pf::InputMap;
using pf::InputSlot;
using Part = InputSlot::Part;

// Checks rows against the table by position, so the order of the page is tested along with its
// wording; reordering the rows fails here too.
TEST(ConfigControlRows, EveryKeyableNameHasARowInThePlayersWords) {
    const std::vector<ControlRow> rows = ControlRowsOf(InputMap::Defaults());
    // An axis direction has a row of its own with one slot; a button has one row with two, its
    // first and second binding.
    struct Want {
        const char* caption;
        const char* button;  // the first binding button's object name
        size_t slots;
    };
    // Axis names end in _pos or _neg by direction, a button's first binding in _0.
    const Want want[] = {
        {"Move right", "btnBind_Horizontal_pos", 1}, {"Move left", "btnBind_Horizontal_neg", 1},
        {"Move forward", "btnBind_Vertical_pos", 1}, {"Move back", "btnBind_Vertical_neg", 1},
        {"Settings (pauses)", "btnBind_Pause_0", 2},             {"Inventory", "btnBind_Inventry_0", 2},
        {"Run", "btnBind_Run_0", 2},                 {"Jump", "btnBind_Jump_0", 2},
        {"Crouch", "btnBind_Crouch_0", 2},           {"Strike / use item", "btnBind_Attack_0", 2},
        {"Zoom", "btnBind_Zoom_0", 2},               {"Reload", "btnBind_Reload_0", 2},
        {"Interact", "btnBind_Interact_0", 2},       {"Put weapon away", "btnBind_ClearWeapon_0", 2},
        {"Put away (on release)", "btnBind_DropItem_0", 2}, {"Hold / free cursor", "btnBind_Accept1_0", 2},
        {"Hold / free (2nd)", "btnBind_Accept2_0", 2},    {"Place block", "btnBind_Place_0", 2},
    };
    // Fatal on a mismatch, because the loop below indexes the table with the row number.
    ASSERT_EQ(rows.size(), std::size(want));  // "LookAt" has no row: only the touch look area serves it
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(want[i].caption);
        EXPECT_EQ(rows[i].caption, want[i].caption);
        // Also fatal: slots[0] and slots[1] are read below.
        ASSERT_EQ(rows[i].slots.size(), want[i].slots);
        EXPECT_EQ(BindButtonName(rows[i].slots[0]), want[i].button);
        // For Jump the second slot must be {"Jump", Second} and its button btnBind_Jump_1.
        if (want[i].slots == 2) {
            EXPECT_EQ(rows[i].slots[1], (InputSlot{rows[i].slots[0].name, Part::Second}));
            EXPECT_EQ(BindButtonName(rows[i].slots[1]), "btnBind_" + rows[i].slots[0].name + "_1");
        }
    }
    // A name the game does not word yet still gets a row.
    InputMap map = InputMap::Defaults();
    // Both additions are left without a key, so a row depends on the name being in the map and not
    // on its being bound.
    map.SetButton("Dance", InputBinding{});
    map.SetAxis("Lean", InputBinding{}, InputBinding{});
    const std::vector<ControlRow> more = ControlRowsOf(map);
    // One row for the button Dance and two for the axis Lean, one per direction.
    EXPECT_EQ(more.size(), rows.size() + 3);
    // Without wording of its own a name is shown as it is; the second binding adds no suffix,
    // while a negative direction adds " -".
    EXPECT_EQ(SlotCaption({"Dance", Part::Second}), "Dance");
    EXPECT_EQ(SlotCaption({"Lean", Part::Negative}), "Lean -");
}

TEST(ConfigControlRows, AWarningNamesEveryOtherUseOfTheRowsKeys) {
    auto key = [](pf::Key sc) { return InputBinding::Key(pf::Key(int(sc))); };
    struct Case {
        const char* what;
        // Gets a fresh copy of the defaults for each case, so no edit reaches the next one.
        std::function<void(InputMap&)> edit;  // on the defaults
        const char* row;                      // its caption
        // The whole text expected, empty when no key of the row is shared.
        const char* warning;
    };
    // Keys shared by default matter here: Q already serves DropItem and W the positive Vertical
    // direction, so giving either to Jump makes a clash on both rows. Move back is the negative
    // direction, which has another key, and stays without a warning.
    const Case cases[] = {
        {"none by default", [](InputMap&) {}, "Jump", ""},
        {"one other", [&](InputMap& m) { m.SetButton("Jump", key(pf::Key::Q)); }, "Jump", "Q is also Put away (on release)"},
        {"seen from the other row", [&](InputMap& m) { m.SetButton("Jump", key(pf::Key::Q)); }, "Put away (on release)",
         "Q is also Jump"},
        {"the second binding counts",
         [&](InputMap& m) { m.SetButton("Jump", key(pf::Key::Space), key(pf::Key::W)); }, "Jump",
         "W is also Move forward"},
        {"an axis direction",
         [&](InputMap& m) { m.SetButton("Jump", key(pf::Key::Space), key(pf::Key::W)); }, "Move forward",
         "W is also Jump"},
        {"not the other direction of that axis",
         [&](InputMap& m) { m.SetButton("Jump", key(pf::Key::Space), key(pf::Key::W)); }, "Move back", ""},
        {"several names and keys",
         [&](InputMap& m) {
             // C meets Crouch's default and the Interact set next, R meets Reload's default; each
             // key gets its own clause, parted by a semicolon.
             m.SetButton("Run", key(pf::Key::C), key(pf::Key::R));
             m.SetButton("Interact", key(pf::Key::C));
         },
         "Run", "C is also Crouch and Interact; R is also Reload"},
        {"three others",
         [&](InputMap& m) {
             // With three other uses, commas part the names and "and" stands only before the last.
             m.SetButton("Run", key(pf::Key::C));
             m.SetButton("Interact", key(pf::Key::C));
             m.SetButton("Place", key(pf::Key::C));
         },
         "Crouch", "C is also Run, Interact and Place block"},
        {"one name on both bindings, said once",
         [&](InputMap& m) { m.SetButton("Jump", key(pf::Key::Q), key(pf::Key::Q)); }, "Put away (on release)",
         "Q is also Jump"},
        {"a pointer button", [](InputMap& m) { m.SetButton("Place", InputBinding::Pointer(1)); }, "Zoom",
         "Right mouse button is also Place block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputMap map = InputMap::Defaults();
        c.edit(map);
        // Rows and conflicts must come from the same edited map, or the warning would not match
        // the row's keys.
        const std::vector<ControlRow> rows = ControlRowsOf(map);
        auto row = std::find_if(rows.begin(), rows.end(), [&](const ControlRow& r) { return r.caption == c.row; });
        // Stops before the iterator is dereferenced if no row has that caption.
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(ConflictWarning(*row, map.Conflicts()), c.warning);
    }
}
