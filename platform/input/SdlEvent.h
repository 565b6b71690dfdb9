#pragma once
// Between the platform's input events and SDL's, for the platform's own sources
// (and the app, which owns the window): an InputEvent holds SDL's event as it came.
#include <SDL_events.h>

#include <cstring>

#include "platform/input/InputEvent.h"

namespace pf {

static_assert(sizeof(SDL_Event) == InputEvent::kSize && alignof(SDL_Event) <= 8);

inline SDL_Event ToSdl(const InputEvent& event) {
    SDL_Event e;
    std::memcpy(&e, event.bytes(), sizeof e);
    return e;
}

inline InputEvent FromSdl(const SDL_Event& e) {
    InputEvent event;
    std::memcpy(event.bytes(), &e, sizeof e);
    return event;
}

} // namespace pf
