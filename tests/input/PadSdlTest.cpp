/*
 * Starts and stops SDL's controller and event support around each test, with the same flags both
 * times because SDL counts subsystem starts.
 */
#include "tests/input/PadSdlTest.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace pf::test {

void PadSdlTest::SetUp() {
    Log::SetEcho(false);
    Log::Clear();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Flushed after the start, which can itself queue events.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void PadSdlTest::TearDown() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS); }

} // namespace pf::test
