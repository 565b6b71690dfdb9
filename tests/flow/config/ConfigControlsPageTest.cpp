// The controls page of the configuration window, as a player uses it: opened by
// its button, a binding button clicked, a key pressed; the map in play, the
// settings store and the warnings follow at once, and the key taken does nothing
// else meanwhile.
#include "flow/config/ConfigControlsPage.h"
#include "platform/input/Key.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/flow/ConfigWindowFixture.h"

using namespace flow_test;
using pf::InputBinding;
using pf::InputSlot;
using pf::test::KeyEvent;
using pf::test::MouseButton;
using Part = InputSlot::Part;

namespace {

const InputSlot kJump{"Jump", Part::First};

class ConfigControlsPageTest : public ConfigWindowFixture {
protected:
    void OpenPage() {
        OpenWindow();
        ASSERT_FALSE(Shown("wndControls"));
        Click("btnControls");
        ASSERT_TRUE(Shown("wndControls"));
    }
    // A key pressed in one frame and let go in the next, then one frame more.
    void Tap(pf::Key sc) {
        Frame({KeyEvent(sc, true)});
        Frame({KeyEvent(sc, false)});
        Frame();
    }
    std::string text(const std::string& name) {
        pf::GameObject* o = Find(name);
        if (!o) return "<no " + name + ">";
        if (auto* b = o->GetComponent<pf::Button>()) return b->text;
        if (auto* l = o->GetComponent<pf::Label>()) return l->text;
        return "<no text on " + name + ">";
    }
    ConfigControlsPage& page() { return *Find("wndControls")->GetComponent<ConfigControlsPage>(); }
    std::optional<InputBinding> inPlay(const InputSlot& slot) { return input.map().Binding(slot); }
    static std::optional<std::string> stored(const std::string& key) { return store().FindString(key); }
};

} // namespace

TEST_F(ConfigControlsPageTest, AKeyPressedAfterAClickIsBoundStoredAndWarnedAbout) {
    OpenPage();
    EXPECT_EQ(text("btnBind_Jump_0"), "Space");
    EXPECT_EQ(text("btnBind_Jump_1"), "-");
    EXPECT_EQ(text("btnBind_Horizontal_neg"), "A");
    EXPECT_EQ(text("lblConflict_Jump"), "");

    Click("btnBind_Jump_0");
    EXPECT_EQ(text("btnBind_Jump_0"), "Press a key...");
    EXPECT_TRUE(page().capturing());
    Frame({KeyEvent(pf::Key::Q, true)});  // Q: the second "put weapon away" by default
    EXPECT_EQ(text("btnBind_Jump_0"), "Q");
    EXPECT_EQ(stored("input.bind.Jump"), "Q");
    EXPECT_EQ(text("lblConflict_Jump"), "Q is also Put away (on release)");
    EXPECT_EQ(text("lblConflict_DropItem"), "Q is also Jump");
    EXPECT_EQ(text("lblConflict_Run"), "");
    // While Q is down the game reads nothing from it; once it is up Jump is Q.
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButton("DropItem"));
    Frame({KeyEvent(pf::Key::Q, false)});
    Frame();
    EXPECT_FALSE(page().capturing());
    EXPECT_EQ(inPlay(kJump), InputBinding::Key(pf::Key(pf::Key::Q)));
    EXPECT_EQ(inPlay({"DropItem", Part::First}), InputBinding::Key(pf::Key(pf::Key::Q)));
    Frame({KeyEvent(pf::Key::Q, true)});
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // The whole map is stored, the comfort switches next to it stay.
    EXPECT_EQ(stored("input.bind.DropItem"), "Q");
    EXPECT_EQ(stored("input.bind.Horizontal.positive"), "D");
    store().SetInt("input.toggleRun", 1);
    Frame({KeyEvent(pf::Key::Q, false)});
    Click("btnBind_Jump_1");
    Tap(pf::Key::K);
    EXPECT_EQ(stored("input.bind.Jump.alt"), "K");
    EXPECT_EQ(store().FindInt("input.toggleRun"), std::optional<int32_t>(1));
}

TEST_F(ConfigControlsPageTest, TheCaptureTakesPointerButtonsEscapeCancelsAndDeleteClears) {
    OpenPage();
    // Pointer buttons read as a player names them, whatever the store calls them.
    EXPECT_EQ(text("btnBind_Attack_0"), "Left mouse button");
    EXPECT_EQ(text("btnBind_Zoom_0"), "Right mouse button");
    struct Case {
        const char* button;
        const char* slotName;  // a plain pointer: g++ 12 warns wrongly on strings in this table
        InputSlot::Part part;
        std::vector<pf::InputEvent> press, release;
        std::optional<InputBinding> bound;  // nothing: as before
        const char* storedText;             // under input.bind.<slot>, "" for cleared; null: not stored yet
    };
    const Case cases[] = {
        {"btnBind_Attack_1", "Attack", Part::Second, {MouseButton(pf::kPointerRight, true, 10, 10)},
         {MouseButton(pf::kPointerRight, false, 10, 10)}, InputBinding::Pointer(1), "Mouse 1"},
        {"btnBind_Place_0", "Place", Part::First, {MouseButton(pf::kPointerMiddle, true, 10, 10)},
         {MouseButton(pf::kPointerMiddle, false, 10, 10)}, InputBinding::Pointer(2), "Mouse 2"},
        {"btnBind_Reload_0", "Reload", Part::First, {KeyEvent(pf::Key::Escape, true)},
         {KeyEvent(pf::Key::Escape, false)}, std::nullopt, nullptr},
        {"btnBind_Interact_0", "Interact", Part::First, {KeyEvent(pf::Key::Delete, true)},
         {KeyEvent(pf::Key::Delete, false)}, InputBinding{}, ""},
        // An axis reads keys only: the mouse press goes by and the key after it counts.
        {"btnBind_Vertical_neg", "Vertical", Part::Negative,
         {MouseButton(pf::kPointerRight, true, 10, 10), MouseButton(pf::kPointerRight, false, 10, 10),
          KeyEvent(pf::Key::Down, true)},
         {KeyEvent(pf::Key::Down, false)}, InputBinding::Key(pf::Key(pf::Key::Down)), "Down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const InputSlot slot{c.slotName, c.part};
        const std::optional<InputBinding> before = inPlay(slot);
        Click(c.button);
        ASSERT_EQ(text(c.button), "Press a key...");
        for (const pf::InputEvent& e : c.press) Frame({e});
        Frame(c.release);
        Frame();
        EXPECT_FALSE(page().capturing());
        EXPECT_EQ(inPlay(slot), c.bound ? c.bound : before);
        EXPECT_EQ(page().map().Binding(slot), inPlay(slot));
        EXPECT_EQ(text(c.button), c.bound ? (c.bound->bound() ? PlayerKeyName(*c.bound) : "-") : PlayerKeyName(*before));
        std::string key = "input.bind." + slot.name;
        if (slot.part == Part::Second) key += ".alt";
        if (slot.axis()) key += ".negative";
        if (c.storedText) {
            EXPECT_EQ(stored(key), c.storedText);
        }
        EXPECT_TRUE(Shown("wndControls"));  // Escape closes nothing but the capture
    }
    EXPECT_EQ(stored("input.bind.Reload"), "R");  // stored by the later changes, never changed
}

TEST_F(ConfigControlsPageTest, ThePressThatOpensTheCaptureIsNotTakenAndTheSettingsKeyClosesNothing) {
    OpenPage();
    // A click pressed and let go inside one frame opens the capture in the frame
    // its mouse button went down: that press is not the answer.
    std::optional<glm::vec2> at = gui->FindClickable("btnBind_Jump_0");
    ASSERT_TRUE(at.has_value());
    const int x = int(at->x), y = int(at->y);
    Frame({pf::test::Motion(x, y, 0, 0), MouseButton(pf::kPointerLeft, true, x, y),
           MouseButton(pf::kPointerLeft, false, x, y)});
    ASSERT_TRUE(page().capturing());
    Frame();
    EXPECT_TRUE(page().capturing());
    EXPECT_EQ(text("btnBind_Jump_0"), "Press a key...");

    // P opens and closes this window; taken by the capture it must not close it.
    Tap(pf::Key::P);
    EXPECT_FALSE(page().capturing());
    EXPECT_EQ(inPlay(kJump), InputBinding::Key(pf::Key(pf::Key::P)));
    EXPECT_EQ(state(), GAME_STATE::CONFIG);
    EXPECT_TRUE(Shown("wndControls"));
    EXPECT_EQ(text("lblConflict_Pause"), "P is also Jump");
    // The next P is the settings key again.
    Tap(pf::Key::P);
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY);
}

TEST_F(ConfigControlsPageTest, ResetBackAndAWindowClosedMidCapture) {
    OpenPage();
    Click("btnBind_Jump_0");
    Tap(pf::Key::Q);
    Click("btnBind_Horizontal_pos");
    Tap(pf::Key::Right);
    ASSERT_EQ(stored("input.bind.Horizontal.positive"), "Right");
    Click("btnControlsReset");
    EXPECT_EQ(text("btnBind_Jump_0"), "Space");
    EXPECT_EQ(text("btnBind_Horizontal_pos"), "D");
    EXPECT_EQ(text("lblConflict_Jump"), "");
    EXPECT_EQ(stored("input.bind.Jump"), "Space");
    EXPECT_EQ(stored("input.bind.Horizontal.positive"), "D");
    EXPECT_EQ(inPlay(kJump), InputBinding::Key(pf::Key(pf::Key::Space)));

    Click("btnControlsBack");
    EXPECT_FALSE(Shown("wndControls"));
    EXPECT_TRUE(Shown("wndConfig"));

    // Leaving the settings while a capture listens hands the game its map back.
    Click("btnControls");
    Click("btnBind_Jump_0");
    ASSERT_TRUE(page().capturing());
    EXPECT_EQ(inPlay(kJump), InputBinding{});
    G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
    Frames(2);
    EXPECT_FALSE(Shown("wndConfig"));
    EXPECT_FALSE(page().capturing());
    EXPECT_EQ(inPlay(kJump), InputBinding::Key(pf::Key(pf::Key::Space)));
}
