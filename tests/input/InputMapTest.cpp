#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/input/InputMap.h"

using namespace pf;

namespace {

InputBinding K(SDL_Scancode sc) { return InputBinding::Key(sc); }
InputBinding P(int b) { return InputBinding::Pointer(b); }
const InputBinding kNone{};

class InputMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
};

} // namespace

TEST_F(InputMapTest, DefaultsHoldEveryGameNameWithItsKey) {
    struct Case {
        const char* name;
        InputBinding first, second;
    };
    const Case cases[] = {
        {"Pause", K(SDL_SCANCODE_P), kNone},           {"Run", K(SDL_SCANCODE_LSHIFT), kNone},
        {"Jump", K(SDL_SCANCODE_SPACE), kNone},        {"Crouch", K(SDL_SCANCODE_C), kNone},
        {"Attack", P(0), kNone},                       {"Zoom", P(1), kNone},
        {"Reload", K(SDL_SCANCODE_R), kNone},          {"Interact", K(SDL_SCANCODE_F), kNone},
        {"ClearWeapon", K(SDL_SCANCODE_BACKSPACE), kNone}, {"Accept1", K(SDL_SCANCODE_RETURN), kNone},
        {"Accept2", K(SDL_SCANCODE_KP_ENTER), kNone},  {"Inventry", K(SDL_SCANCODE_I), K(SDL_SCANCODE_E)},
        {"DropItem", K(SDL_SCANCODE_Q), kNone},        {"LookAt", kNone, kNone},
        {"Place", kNone, kNone},
    };
    InputMap map = InputMap::Defaults();
    EXPECT_EQ(map.buttons().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputButton* b = map.FindButton(c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->bindings[0], c.first);
        EXPECT_EQ(b->bindings[1], c.second);
    }
    const InputAxis* h = map.FindAxis("Horizontal");
    const InputAxis* v = map.FindAxis("Vertical");
    ASSERT_TRUE(h && v);
    EXPECT_EQ(h->positive, K(SDL_SCANCODE_D));
    EXPECT_EQ(h->negative, K(SDL_SCANCODE_A));
    EXPECT_EQ(v->positive, K(SDL_SCANCODE_W));
    EXPECT_EQ(v->negative, K(SDL_SCANCODE_S));
    EXPECT_EQ(map.FindButton("inventry"), nullptr);  // names match exactly
    EXPECT_EQ(map.FindAxis("Mouse X"), nullptr);     // the pointer axes are not stored
}

TEST_F(InputMapTest, BindingTextRoundTripsAndRejectsWhatNamesNothing) {
    struct Case {
        const char* text;
        std::optional<InputBinding> parsed;
    };
    const Case cases[] = {
        {"Space", K(SDL_SCANCODE_SPACE)},
        {"left shift", K(SDL_SCANCODE_LSHIFT)},  // as a person might type it in
        {"Keypad Enter", K(SDL_SCANCODE_KP_ENTER)},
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
            EXPECT_EQ(InputBinding::Parse(c.parsed->Text()), c.parsed);
        }
    }
}

TEST_F(InputMapTest, EmptyStoreGivesDefaultsAndASavedMapReadsBackAsSaved) {
    MemoryInputMapStore store;
    InputMap map = InputMap::FromStore(store);
    ASSERT_NE(map.FindButton("Jump"), nullptr);
    map.SaveTo(store);
    InputMapStore::Entries saved = store.Load();
    EXPECT_EQ(saved.at("input.Jump"), "Space");
    EXPECT_EQ(saved.at("input.Run"), "Left Shift");
    EXPECT_EQ(saved.at("input.Attack"), "Mouse 0");
    EXPECT_EQ(saved.at("input.Accept2"), "Keypad Enter");
    EXPECT_EQ(saved.at("input.Inventry"), "I");
    EXPECT_EQ(saved.at("input.Inventry.alt"), "E");
    EXPECT_EQ(saved.at("input.LookAt"), "");
    EXPECT_EQ(saved.count("input.Jump.alt"), 0u);
    EXPECT_EQ(saved.at("input.Horizontal.positive"), "D");
    EXPECT_EQ(saved.at("input.Vertical.negative"), "S");

    map.SetButton("Jump", K(SDL_SCANCODE_J), P(2));
    map.SetAxis("Horizontal", K(SDL_SCANCODE_RIGHT), K(SDL_SCANCODE_LEFT));
    map.SaveTo(store);
    InputMap back = InputMap::FromStore(store);
    EXPECT_EQ(back.FindButton("Jump")->bindings[0], K(SDL_SCANCODE_J));
    EXPECT_EQ(back.FindButton("Jump")->bindings[1], P(2));
    EXPECT_EQ(back.FindAxis("Horizontal")->positive, K(SDL_SCANCODE_RIGHT));
    EXPECT_EQ(back.FindButton("LookAt")->bindings[0], kNone);
    EXPECT_EQ(back.buttons().size(), map.buttons().size());
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(InputMapTest, StoredButtonsReplaceTheDefaultButtonsButNotTheDefaultAxes) {
    MemoryInputMapStore store(InputMapStore::Entries{{"input.Jump", "J"}, {"settings.volume", "0.5"}});
    InputMap map = InputMap::FromStore(store);
    ASSERT_EQ(map.buttons().size(), 1u);
    EXPECT_EQ(map.FindButton("Jump")->bindings[0], K(SDL_SCANCODE_J));
    EXPECT_EQ(map.FindButton("Run"), nullptr);
    EXPECT_NE(map.FindAxis("Vertical"), nullptr);
    EXPECT_TRUE(Log::Lines().empty());  // others' entries are simply not ours
}

TEST_F(InputMapTest, UnreadableEntriesAreLoggedAndLeaveTheNameKnownButUnbound) {
    struct Case {
        const char* key;
        const char* value;
        bool keepsButton;  // the name still exists afterwards
    };
    const Case cases[] = {
        {"input.Jump", "NoSuchKey", true},
        {"input.Jump.alt", "Mouse 9", true},
        {"input.Jump.sideways", "J", false},
        {"input.Horizontal.positive", "Mouse 0", false},  // an axis takes keys only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Log::Clear();
        MemoryInputMapStore store(InputMapStore::Entries{{c.key, c.value}, {"input.Run", "Left Shift"}});
        InputMap map = InputMap::FromStore(store);
        EXPECT_EQ(Log::Count(c.key), 1);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
        const InputButton* jump = map.FindButton("Jump");
        EXPECT_EQ(jump != nullptr, c.keepsButton);
        if (jump) {
            EXPECT_EQ(jump->bindings, (std::array<InputBinding, 2>{kNone, kNone}));
        }
        EXPECT_EQ(map.FindButton("Run")->bindings[0], K(SDL_SCANCODE_LSHIFT));
    }
    MemoryInputMapStore axisStore(InputMapStore::Entries{{"input.Horizontal.positive", "Mouse 0"}});
    const InputMap axisMap = InputMap::FromStore(axisStore);
    const InputAxis* h = axisMap.FindAxis("Horizontal");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->positive, kNone);
}
