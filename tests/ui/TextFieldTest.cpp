#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UIRoot.h"
#include "tests/input/InputEvents.h"

using namespace pf;
using namespace pf::test;

namespace {

// Two fields of one window, as the join window lays out its address and name, on a
// 1280 x 720 screen (canvas origin at window pixel 640, 360).
class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(&gui);
        input.SetScreenSize(1280, 720);
        GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<UIRoot>([](UIRoot& r) { r.referenceResolution = {1280, 720}; });
        address = Field(*canvas, "txtAddress", 100);
        name = Field(*canvas, "txtName", -100);
        engine.Step(0.02f);
    }
    TextField* Field(GameObject& canvas, const char* n, float y) {
        GameObject* o = engine.CreateObject(n, &canvas);
        o->transform().localPosition = {0, y, 0};
        return o->AddComponent<TextField>();
    }
    // One frame with these events, as the input system's own frame start hands them on.
    void Frame(const InputEvent& e) {
        input.NewFrame();
        input.HandleEvent(e);
        engine.Step(0.02f);
    }
    void Click(int x, int y) {
        Frame(MouseButton(kPointerLeft, true, x, y));
        Frame(MouseButton(kPointerLeft, false, x, y));
    }
    void Press(Key key) {
        Frame(KeyEvent(key, true));
        Frame(KeyEvent(key, false));
    }

    Engine engine;
    InputSystem input;
    GuiSystem gui{nullptr, &input};
    TextField* address = nullptr;
    TextField* name = nullptr;
};

} // namespace

TEST_F(TextFieldTest, TypingGoesIntoTheClickedFieldOnlyAndTabMovesOn) {
    input.HandleEvent(TextEvent("lost"));  // before any field is chosen: nowhere
    Click(640, 260);
    EXPECT_TRUE(address->editing());
    input.HandleEvent(TextEvent("127.0.0.1:"));
    input.HandleEvent(TextEvent("4000"));
    EXPECT_EQ(address->text, "127.0.0.1:4000");
    EXPECT_EQ(name->text, "");
    Press(Key::Tab);
    EXPECT_TRUE(name->editing());
    EXPECT_FALSE(address->editing());
    input.HandleEvent(TextEvent("ann"));
    Press(Key::Backspace);
    EXPECT_EQ(name->text, "an");
    EXPECT_EQ(address->text, "127.0.0.1:4000");
    // A window that closes takes the typing with it.
    name->gameObject()->SetActive(false);
    EXPECT_EQ(gui.editedText(), nullptr);
    input.HandleEvent(TextEvent("x"));
    EXPECT_EQ(name->text, "an");
}

TEST_F(TextFieldTest, KeepsWholeCharactersWithinItsLengthAndDropsControls) {
    struct Case {
        const char* typed;
        size_t maxBytes;
        const char* kept;
        const char* afterBackspace;
    };
    const Case cases[] = {
        {"abc", 8, "abc", "ab"},
        {"a\tb\nc\x7f", 8, "abc", "ab"},
        {"na\xc3\xafve", 8, "na\xc3\xafve", "na\xc3\xafv"},
        {"ab\xc3\xaf", 3, "ab", "a"},             // the 2-byte letter would pass 3 bytes: not half of it
        {"\xe2\x82\xac\xe2\x82\xac", 6, "\xe2\x82\xac\xe2\x82\xac", "\xe2\x82\xac"},
        {"\xf0\x9f\x98\x80", 8, "\xf0\x9f\x98\x80", ""},
    };
    for (const Case& c : cases) {
        address->text.clear();
        address->maxBytes = c.maxBytes;
        address->Type(c.typed);
        EXPECT_EQ(address->text, c.kept) << c.typed;
        address->Backspace();
        EXPECT_EQ(address->text, c.afterBackspace) << c.typed;
    }
}
