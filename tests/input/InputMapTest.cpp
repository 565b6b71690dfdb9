/*
 * Checks how the input map ties names to bindings: the defaults, the text form of a binding,
 * loading from and saving to an entry store, conflicts, rebinding and resetting. The tests get a
 * map from Defaults or FromStore, change it with SetButton, SetAxis or Rebind, and read it back by
 * name, by slot or through another save. Tables of cases build a new map for each case, so no edit
 * leaks into the next one. The log is shared state, so the fixture empties it before each test and
 * tests can then assert on its exact lines.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Log.h"
#include "platform/input/InputMap.h"
#include "platform/input/Key.h"

using namespace pf;

namespace {

// Bindings are compared by value throughout, so two calls with the same key are interchangeable in
// the tables.
InputBinding K(pf::Key sc) { return InputBinding::Key(pf::Key(int(sc))); }
// The number is the one used in stored text: P(1) is what "Mouse 1" parses to.
InputBinding P(int b) { return InputBinding::Pointer(b); }
// A default-built binding is the unbound state, so an empty slot is compared just like a filled
// one.
const InputBinding kNone{};

// Starts each test with an empty log, because several tests check that nothing was logged or count
// the lines exactly.
class InputMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
};

} // namespace

// Pins the default map as a whole, so a changed, added or dropped default has to be changed here
// on purpose.
TEST_F(InputMapTest, DefaultsHoldEveryGameNameWithItsKey) {
    struct Case {
        const char* name;
        InputBinding first, second;
    };
    // Names with no binding at all, such as "LookAt", still have to be in the map. The spelling
    // "Inventry" is the real name: lookups and stored keys use it as it stands.
    const Case cases[] = {
        {"Pause", K(pf::Key::P), kNone},           {"Run", K(pf::Key::LeftShift), kNone},
        {"Jump", K(pf::Key::Space), kNone},        {"Crouch", K(pf::Key::C), kNone},
        {"Attack", P(0), kNone},                       {"Zoom", P(1), kNone},
        {"Reload", K(pf::Key::R), kNone},          {"Interact", K(pf::Key::F), kNone},
        {"ClearWeapon", K(pf::Key::Backspace), kNone}, {"Accept1", K(pf::Key::Return), kNone},
        {"Accept2", K(pf::Key::KeypadEnter), kNone},  {"Inventry", K(pf::Key::I), K(pf::Key::E)},
        {"DropItem", K(pf::Key::Q), kNone},        {"LookAt", kNone, kNone},
        {"Place", kNone, kNone},
    };
    InputMap map = InputMap::Defaults();
    // Together with the lookup of each name below, the equal size makes the table exhaustive: a
    // default button that is not listed here fails the test.
    EXPECT_EQ(map.buttons().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputButton* b = map.FindButton(c.name);
        // Ends the test when the name is missing, as the next lines read through the pointer.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->bindings[0], c.first);
        EXPECT_EQ(b->bindings[1], c.second);
    }
    const InputAxis* h = map.FindAxis("Horizontal");
    const InputAxis* v = map.FindAxis("Vertical");
    ASSERT_TRUE(h && v);
    EXPECT_EQ(h->positive, K(pf::Key::D));
    EXPECT_EQ(h->negative, K(pf::Key::A));
    EXPECT_EQ(v->positive, K(pf::Key::W));
    EXPECT_EQ(v->negative, K(pf::Key::S));
    EXPECT_EQ(map.FindButton("inventry"), nullptr);  // names match exactly
    EXPECT_EQ(map.FindAxis("Mouse X"), nullptr);     // the pointer axes are not stored
}

// Parsing is more lenient than writing: "left shift" is accepted, although the same binding is
// saved as "Left Shift".
TEST_F(InputMapTest, BindingTextRoundTripsAndRejectsWhatNamesNothing) {
    struct Case {
        const char* text;
        // Empty when the text names nothing. That differs from kNone, which is a successful parse
        // that means unbound.
        std::optional<InputBinding> parsed;
    };
    // Pointer buttons run from 0 to 2, so "Mouse 3" is the first number past the end, and "Mouse"
    // alone has no number.
    const Case cases[] = {
        {"Space", K(pf::Key::Space)},
        {"left shift", K(pf::Key::LeftShift)},  // as a person might type it in
        {"Keypad Enter", K(pf::Key::KeypadEnter)},
        {"Mouse 1", P(1)},
        {"", kNone},
        {"Mouse 3", std::nullopt},
        {"Mouse", std::nullopt},
        {"NoSuchKey", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InputBinding::Parse(c.text), c.parsed);
        if (c.parsed) {
            // Compares bindings and not texts, since the input may be spelt differently from what
            // Text writes.
            EXPECT_EQ(InputBinding::Parse(c.parsed->Text()), c.parsed);
        }
    }
}

// Makes two round trips over one store: the first pins the exact keys and texts of the entries,
// the second shows that edited bindings come back.
TEST_F(InputMapTest, EmptyStoreGivesDefaultsAndASavedMapReadsBackAsSaved) {
    MemoryEntryStore store;
    InputMap map = InputMap::FromStore(store);
    ASSERT_NE(map.FindButton("Jump"), nullptr);
    map.SaveTo(store);
    EntryStore::Entries saved = store.Load();
    EXPECT_EQ(saved.at("input.bind.Jump"), "Space");
    EXPECT_EQ(saved.at("input.bind.Run"), "Left Shift");
    EXPECT_EQ(saved.at("input.bind.Attack"), "Mouse 0");
    EXPECT_EQ(saved.at("input.bind.Accept2"), "Keypad Enter");
    EXPECT_EQ(saved.at("input.bind.Inventry"), "I");
    EXPECT_EQ(saved.at("input.bind.Inventry.alt"), "E");
    // An unbound button still gets an entry, because a name without one falls back to its default
    // on loading.
    EXPECT_EQ(saved.at("input.bind.LookAt"), "");
    // An unbound second slot gets no ".alt" entry, whereas "Inventry" above has one for E.
    EXPECT_EQ(saved.count("input.bind.Jump.alt"), 0u);
    EXPECT_EQ(saved.at("input.bind.Horizontal.positive"), "D");
    EXPECT_EQ(saved.at("input.bind.Vertical.negative"), "S");

    map.SetButton("Jump", K(pf::Key::J), P(2));
    map.SetAxis("Horizontal", K(pf::Key::Right), K(pf::Key::Left));
    // Saves over the earlier entries: "Jump" had no second binding there and has to gain one now.
    map.SaveTo(store);
    InputMap back = InputMap::FromStore(store);
    EXPECT_EQ(back.FindButton("Jump")->bindings[0], K(pf::Key::J));
    EXPECT_EQ(back.FindButton("Jump")->bindings[1], P(2));
    EXPECT_EQ(back.FindAxis("Horizontal")->positive, K(pf::Key::Right));
    EXPECT_EQ(back.FindButton("LookAt")->bindings[0], kNone);
    EXPECT_EQ(back.buttons().size(), map.buttons().size());
    // What the map wrote itself has to load without a complaint, unbound names included.
    EXPECT_TRUE(Log::Lines().empty());
}

// The stored entries of a button replace both of its slots together, while a name without entries
// keeps its defaults.
TEST_F(InputMapTest, StoredNamesReplaceTheirDefaultsAndTheOthersKeepThem) {
    MemoryEntryStore store(EntryStore::Entries{{"input.bind.Jump", "J"},
                                                     {"input.bind.Inventry", "Tab"},  // its second binding cleared
                                                     {"input.bind.Horizontal.negative", "Left"},
                                                     {"input.bind.Dance", "Mouse 2"},
                                                     {"settings.volume", "0.5"},
                                                     {"input.toggleRun", "1"}});
    InputMap map = InputMap::FromStore(store);
    EXPECT_EQ(map.FindButton("Jump")->bindings, (std::array<InputBinding, 2>{K(pf::Key::J), kNone}));
    EXPECT_EQ(map.FindButton("Inventry")->bindings, (std::array<InputBinding, 2>{K(pf::Key::Tab), kNone}));
    EXPECT_EQ(map.FindButton("Run")->bindings[0], K(pf::Key::LeftShift));  // not stored: its default
    EXPECT_EQ(map.FindButton("Dance")->bindings[0], P(2));                  // a name of its own is kept
    // "Dance" is the one extra name. The last two entries lie outside the "input.bind." prefix and
    // add no button.
    EXPECT_EQ(map.buttons().size(), InputMap::Defaults().buttons().size() + 1);
    const InputAxis* h = map.FindAxis("Horizontal");
    EXPECT_EQ(h->negative, K(pf::Key::Left));
    EXPECT_EQ(h->positive, kNone);  // a stored axis gets exactly what is stored
    EXPECT_EQ(map.FindAxis("Vertical")->positive, K(pf::Key::W));
    EXPECT_EQ(map.FindButton("toggleRun"), nullptr);
    EXPECT_TRUE(Log::Lines().empty());  // others' entries are simply not ours
}

// A damaged entry must not quietly bring the default back: "Jump" with an unknown key ends up
// unbound, not on Space.
TEST_F(InputMapTest, UnreadableEntriesAreLoggedAndLeaveTheNameKnownButUnbound) {
    const std::array<InputBinding, 2> unbound{kNone, kNone};
    const std::array<InputBinding, 2> jumpDefault{K(pf::Key::Space), kNone};
    struct Case {
        const char* key;
        const char* value;
        std::array<InputBinding, 2> jump;  // what "Jump" holds afterwards
    };
    // The entry's key decides what is affected. A bad ".alt" value still counts as an entry of
    // "Jump" and so clears Space from the first slot, while ".sideways" belongs to no slot and
    // leaves the default in place.
    const Case cases[] = {
        {"input.bind.Jump", "NoSuchKey", unbound},
        {"input.bind.Jump.alt", "Mouse 9", unbound},
        {"input.bind.Jump.sideways", "J", jumpDefault},  // no entry of "Jump" at all
        {"input.bind.Horizontal.positive", "Mouse 0", jumpDefault},  // an axis takes keys only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Log::Clear();
        // The good "Run" entry beside the bad one must neither be logged nor lose its binding.
        MemoryEntryStore store(EntryStore::Entries{{c.key, c.value}, {"input.bind.Run", "Left Shift"}});
        InputMap map = InputMap::FromStore(store);
        // The line has to carry the entry's key, and the next check makes it the only line: one
        // bad entry, one error.
        EXPECT_EQ(Log::Count(c.key), 1);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
        ASSERT_NE(map.FindButton("Jump"), nullptr);
        EXPECT_EQ(map.FindButton("Jump")->bindings, c.jump);
        EXPECT_EQ(map.FindButton("Run")->bindings[0], K(pf::Key::LeftShift));
    }
    // For an axis the same rule shows as an unbound positive side, not as the default D.
    MemoryEntryStore axisStore(EntryStore::Entries{{"input.bind.Horizontal.positive", "Mouse 0"}});
    const InputMap axisMap = InputMap::FromStore(axisStore);
    const InputAxis* h = axisMap.FindAxis("Horizontal");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->positive, kNone);
}

namespace {

using Part = InputSlot::Part;
// Addresses one slot of the map: buttons have First and Second, axes have Positive and Negative.
InputSlot S(const char* name, Part part) { return {name, part}; }

} // namespace

// Each edit is applied to the full defaults, so their bindings take part: Q on "Jump" clashes with
// "DropItem", which holds Q already.
TEST_F(InputMapTest, ConflictsPairSlotsOfDifferentNamesHoldingTheSameBinding) {
    struct Case {
        const char* what;
        std::function<void(InputMap&)> edit;  // applied to the defaults
        // Compared as a vector, so the order of the conflicts counts as well as their content.
        std::vector<InputConflict> conflicts;
    };
    const Case cases[] = {
        {"the defaults", [](InputMap&) {}, {}},
        {"a key on two buttons",
         [](InputMap& m) { m.SetButton("Jump", K(pf::Key::Q)); },
         {{K(pf::Key::Q), S("Jump", Part::First), S("DropItem", Part::First)}}},
        {"a second binding against a first",
         [](InputMap& m) { m.SetButton("Reload", K(pf::Key::R), K(pf::Key::E)); },
         {{K(pf::Key::E), S("Inventry", Part::Second), S("Reload", Part::Second)}}},
        {"a pointer button",
         [](InputMap& m) { m.SetButton("Place", P(1)); },
         {{P(1), S("Zoom", Part::First), S("Place", Part::First)}}},
        {"a button against an axis key",
         [](InputMap& m) { m.SetButton("Interact", K(pf::Key::W)); },
         {{K(pf::Key::W), S("Interact", Part::First), S("Vertical", Part::Positive)}}},
        {"two axes",
         [](InputMap& m) { m.SetAxis("Vertical", K(pf::Key::D), K(pf::Key::S)); },
         {{K(pf::Key::D), S("Horizontal", Part::Positive), S("Vertical", Part::Positive)}}},
        {"one key on three names: every pair",
         [](InputMap& m) {
             // "Crouch" holds C by default, so three names now share it. Conflicts come in pairs,
             // and three names give 3 * 2 / 2 = 3 of them.
             m.SetButton("Run", K(pf::Key::C));
             m.SetButton("Reload", K(pf::Key::C));
         },
         {{K(pf::Key::C), S("Run", Part::First), S("Crouch", Part::First)},
          {K(pf::Key::C), S("Run", Part::First), S("Reload", Part::First)},
          {K(pf::Key::C), S("Crouch", Part::First), S("Reload", Part::First)}}},
        {"both slots of one name are no conflict",
         [](InputMap& m) {
             // Both slots of "Jump" hold Space and both sides of "Horizontal" hold D, but a pair
             // needs two different names.
             m.SetButton("Jump", K(pf::Key::Space), K(pf::Key::Space));
             m.SetAxis("Horizontal", K(pf::Key::D), K(pf::Key::D));
         },
         {}},
        {"unbound slots never conflict",
         [](InputMap& m) {
             // These slots now all hold the same empty binding, as "LookAt" and "Place" do by
             // default, so a plain comparison would pair them.
             m.SetButton("Jump", kNone, kNone);
             m.SetButton("Run", kNone, kNone);
             m.SetAxis("Vertical", kNone, kNone);
         },
         {}},
        {"a key is not the pointer button of the same number",
         [](InputMap& m) { m.SetButton("Pause", InputBinding::Key(pf::Key(0))); },  // code 0 like "Mouse 0"
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputMap map = InputMap::Defaults();
        c.edit(map);
        EXPECT_EQ(map.Conflicts(), c.conflicts);
    }
}

// A slot has to exist and the binding has to suit it; otherwise Rebind returns false and leaves
// the map as it was.
TEST_F(InputMapTest, RebindChangesOneSlotAndRefusesWhatTheSlotCannotHold) {
    struct Case {
        InputSlot slot;
        InputBinding binding;
        bool taken;
    };
    const Case cases[] = {
        {S("Jump", Part::First), K(pf::Key::J), true},
        {S("Jump", Part::Second), P(2), true},
        {S("Attack", Part::First), kNone, true},
        {S("Horizontal", Part::Negative), K(pf::Key::Left), true},
        {S("Horizontal", Part::Positive), P(0), false},  // the axes read keys only
        {S("Jump", Part::Positive), K(pf::Key::J), false},  // "Jump" is no axis
        {S("Vertical", Part::First), K(pf::Key::J), false},  // "Vertical" is no button
        {S("Jmup", Part::First), K(pf::Key::J), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot.name + " " + std::to_string(int(c.slot.part)));
        InputMap map = InputMap::Defaults();
        // A copy from before the change, to compare the map with slot by slot.
        const InputMap before = map;
        EXPECT_EQ(map.Rebind(c.slot, c.binding), c.taken);
        // Every slot but the one asked for is as before.
        for (const InputButton& b : before.buttons()) {
            for (Part part : {Part::First, Part::Second}) {
                const InputSlot slot{b.name, part};
                // The new binding is expected only if it was accepted and this is the very slot:
                // "Jump" First on J must leave the second slot of "Jump" alone. The slots come
                // from the map itself, so the lookup has a value to dereference.
                const auto want = c.taken && slot == c.slot ? c.binding : *before.Binding(slot);
                EXPECT_EQ(map.Binding(slot), want) << b.name;
            }
        }
        for (const InputAxis& a : before.axes()) {
            for (Part part : {Part::Positive, Part::Negative}) {
                const InputSlot slot{a.name, part};
                const auto want = c.taken && slot == c.slot ? c.binding : *before.Binding(slot);
                EXPECT_EQ(map.Binding(slot), want) << a.name;
            }
        }
        // The misspelt "Jmup" must not slip in as a new button.
        EXPECT_EQ(map.buttons().size(), before.buttons().size());
    }
    // An unknown slot gives no value at all, which a caller can tell from an existing slot that is
    // unbound.
    EXPECT_EQ(InputMap::Defaults().Binding(S("Jmup", Part::First)), std::nullopt);
}

// Compares the saved entries of both maps, which covers buttons, axes and names at once: a "Dance"
// left over would show as an extra key.
TEST_F(InputMapTest, ResetToDefaultsUndoesRebindsAndDropsNamesOfItsOwn) {
    InputMap map = InputMap::Defaults();
    map.Rebind(S("Jump", Part::First), K(pf::Key::J));
    map.Rebind(S("Inventry", Part::Second), kNone);
    map.Rebind(S("Vertical", Part::Positive), K(pf::Key::Up));
    map.SetButton("Dance", K(pf::Key::X));
    map.ResetToDefaults();
    MemoryEntryStore reset, defaults;
    map.SaveTo(reset);
    InputMap::Defaults().SaveTo(defaults);
    EXPECT_EQ(reset.Load(), defaults.Load());
}

// Unbound is called on a const map and returns a new one, so the defaults can serve as the
// reference afterwards.
TEST_F(InputMapTest, UnboundKeepsEveryNameWithNothingBound) {
    const InputMap defaults = InputMap::Defaults();
    const InputMap none = defaults.Unbound();
    ASSERT_EQ(none.buttons().size(), defaults.buttons().size());
    ASSERT_EQ(none.axes().size(), defaults.axes().size());
    for (size_t i = 0; i < none.buttons().size(); ++i) {
        // Compared at the same index, so the order of the names has to survive too.
        EXPECT_EQ(none.buttons()[i].name, defaults.buttons()[i].name);
        EXPECT_FALSE(none.buttons()[i].bindings[0].bound() || none.buttons()[i].bindings[1].bound());
    }
    for (const InputAxis& a : none.axes()) EXPECT_FALSE(a.positive.bound() || a.negative.bound()) << a.name;
}
