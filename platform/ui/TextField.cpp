/*
 * Holds a line of UTF-8 text and edits it by whole characters. Which field is being edited is not
 * stored here: GuiSystem keeps the one edited field, and editing() compares itself with that.
 * BeginEditing claims the place, OnDisable gives it up, and Update acts on Backspace and Tab only
 * while this field has it.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UIRoot.h"

namespace pf {

namespace {

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray byte).
size_t CharBytes(unsigned char lead) {
    // Judged by the lead byte alone: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4, and a continuation
    // byte such as 0xA9 falls through to 1.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

TextField::TextField() {
    size = {400.0f, 48.0f};
    raycastTarget = true;
}

void TextField::BeginEditing() {
    // The Tab that moved here is this frame's for the field it left, not for this one.
    beganFrame_ = Time::frameCount();
    if (GuiSystem* gui = GuiSystem::Current()) gui->EditText(this);
}

bool TextField::editing() const {
    GuiSystem* gui = GuiSystem::Current();
    return gui && gui->editedText() == this;
}

void TextField::Type(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        // The minimum keeps a character cut short at the end of the input from being read past it.
        const size_t n = std::min(CharBytes(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view one = utf8.substr(i, n);
        i += n;
        if (n == 1 && (static_cast<unsigned char>(one[0]) < 0x20 || one[0] == 0x7F)) continue;
        // Ends the whole input rather than skipping one character, so the text stays an unbroken
        // start of what was typed. With 63 of 64 bytes used, a two-byte character stops it.
        if (text.size() + n > maxBytes) return;
        text += one;
    }
}

void TextField::Backspace() {
    size_t cut = text.size();
    while (cut > 0) {
        --cut;
        // For the bytes C3 A9 the loop passes A9, stops at C3, and both go. Empty text leaves
        // `cut` at 0.
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) break;  // not a continuation byte
    }
    text.resize(cut);
}

void TextField::Update() {
    if (!editing()) return;
    if (Input::GetKeyDown(Key::Backspace)) Backspace();
    if (Input::GetKeyDown(Key::Tab) && beganFrame_ != Time::frameCount()) EditNext();
}

void TextField::EditNext() {
    // The fields of this window (the canvas below the nearest root), in build order.
    const GameObject* top = gameObject();
    if (UIRoot* canvas = root()) top = canvas->gameObject();
    std::vector<TextField*> fields = top->GetComponentsInChildren<TextField>(false);
    std::erase_if(fields, [](TextField* f) { return !f->interactable || !f->enabled(); });
    auto it = std::find(fields.begin(), fields.end(), this);
    // Stays put when this field was itself filtered out or has no other to move to.
    if (it == fields.end() || fields.size() < 2) return;
    // Past the last field it wraps round to the first.
    TextField* next = ++it == fields.end() ? fields.front() : *it;
    next->BeginEditing();
}

void TextField::OnDisable() {
    // editing() is true only with a live GuiSystem, so Current() is not null here.
    if (editing()) GuiSystem::Current()->EditText(nullptr);
}

void TextField::Draw(UIPainter& painter, const WidgetLayout& layout) const {
    const bool on = editing();
    const float unit = layout.pixelsPerUnit;
    painter.FillRect(layout.rect, color * (on ? editColor : boxColor), 4.0f * unit);
    painter.FrameRect(layout.rect, color * (on || layout.hovered ? frameColor : boxColor * 1.6f), (on ? 2.0f : 1.0f) * unit,
                      4.0f * unit);
    const float pad = 10.0f * unit;
    UIRect inner{layout.rect.min + glm::vec2(pad, 0.0f), layout.rect.max - glm::vec2(pad, 0.0f)};
    const float px = fontSize * unit;
    if (text.empty() && !on) {
        painter.Text(placeholder, inner, px, color * placeholderColor, TextAlign::Left);
        return;
    }
    // Counts the bytes that start a character, so a two-byte letter shows one star, not two.
    std::string shown = secret ? std::string(size_t(std::count_if(text.begin(), text.end(), [](char c) {
                                                 return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                                             })),
                                             '*')
                               : text;
    // The caret blinks twice a second; what does not fit shows its end, where typing goes.
    const bool caret = on && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
    // Caret or blank, the line is never empty, so line[0] below exists.
    std::string line = shown + (caret ? "|" : " ");
    while (line.size() > 1 && UIPainter::MeasureText(line, px).x > inner.size().x) {
        size_t drop = CharBytes(static_cast<unsigned char>(line[0]));
        // Drops whole characters from the front, but leaves at least one byte, which ends the loop
        // even in a box narrower than a character.
        line.erase(0, std::min(drop, line.size() - 1));
    }
    painter.Text(line, inner, px, color * textColor, TextAlign::Left);
}

} // namespace pf
