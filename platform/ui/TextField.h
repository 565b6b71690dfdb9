#pragma once
// A one-line text entry. A click (or the pad's A on it) takes the keyboard's typing
// into it, which on a touch device or in a browser brings up the on-screen keyboard;
// Backspace takes the last character back and Tab moves on to the next field of the
// same window. Return and Escape stay the window's: they confirm and go back as in
// every window. A `secret` field (a password) shows a star for each character.
#include <string>
#include <string_view>

#include "platform/engine/ComponentT.h"
#include "platform/ui/Widget.h"

namespace pf {

class TextField : public ComponentT<TextField, Widget> {
public:
    TextField();

    std::string text;
    std::string placeholder;  // shown dim while the field is empty
    size_t maxBytes = 64;
    bool secret = false;
    float fontSize = 24.0f;
    glm::vec4 boxColor{0.13f, 0.14f, 0.17f, 1.0f};
    glm::vec4 editColor{0.18f, 0.20f, 0.25f, 1.0f};
    glm::vec4 frameColor{0.45f, 0.50f, 0.58f, 1.0f};
    glm::vec4 textColor{1.0f};
    glm::vec4 placeholderColor{0.55f, 0.58f, 0.62f, 1.0f};

    // Typing goes here now (and to no other field).
    void BeginEditing();
    bool editing() const;
    // Appends what was typed: control characters are dropped, and what would pass
    // maxBytes, a whole character at a time (never half of one).
    void Type(std::string_view utf8);
    // Removes the last character (all of its bytes).
    void Backspace();

    bool interactive() const override { return interactable; }
    void OnPointerClick() override { BeginEditing(); }
    void Update() override;
    void OnDisable() override;
    void Draw(UIPainter& painter, const WidgetLayout& layout) const override;

private:
    void EditNext();

    long long beganFrame_ = -1;
};

} // namespace pf
