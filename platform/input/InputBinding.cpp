/*
 * Converts a binding to its stored text and back, with SDL supplying the key names; text that
 * Parse cannot match gives nullopt, which differs from an unbound binding.
 */
#include "platform/input/InputBinding.h"

#include <SDL_keyboard.h>

namespace pf {

namespace {
constexpr std::string_view kPointerPrefix = "Mouse ";
constexpr int kPointerButtons = 3;
} // namespace

std::string InputBinding::Text() const {
    switch (kind) {
    case Kind::Key: return SDL_GetScancodeName(SDL_Scancode(code));
    case Kind::Pointer: return std::string(kPointerPrefix) + std::to_string(code);
    case Kind::None: break;
    }
    return "";
}

std::optional<InputBinding> InputBinding::Parse(std::string_view text) {
    if (text.empty()) return InputBinding{};
    // Exactly one character may follow the prefix: "Mouse 2" gives button 2, while "Mouse 3" is
    // refused here without a key lookup.
    if (text.size() == kPointerPrefix.size() + 1 && text.substr(0, kPointerPrefix.size()) == kPointerPrefix) {
        int button = text.back() - '0';
        if (button >= 0 && button < kPointerButtons) return Pointer(button);
        return std::nullopt;
    }
    // SDL matches key names without regard to case.
    SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(text).c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    // Qualified, as a plain Key here means the factory function.
    return Key(pf::Key(int(scancode)));
}

} // namespace pf
