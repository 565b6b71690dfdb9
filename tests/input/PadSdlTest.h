#pragma once
// A test that meets game controllers through SDL itself (virtual joysticks, the
// event queue): SDL's controller and event subsystems up for each test, the queue
// empty at its start, the log quiet and clear.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace pf::test {

class PadSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS); }
};

} // namespace pf::test
