#include "platform/automation/SyntheticKeys.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace pf {

void PushKeyEvent(int scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_Scancode(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(scancode));
    SDL_PushEvent(&e);
}

void PushTextEvent(std::string_view utf8) {
    SDL_Event e{};
    constexpr size_t room = sizeof e.text.text - 1;
    while (!utf8.empty()) {
        size_t n = std::min(room, utf8.size());
        // Never half a character in one event: back up to the start of the last one.
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, utf8.data(), n);
        SDL_PushEvent(&e);
        utf8.remove_prefix(n);
    }
}

} // namespace pf
