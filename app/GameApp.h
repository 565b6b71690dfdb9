#pragma once
// The running game: window, platform systems, the engine and the frame loop.
#include "app/Flags.h"

class GameApp {
public:
    // Returns the process exit code.
    int Run(const Flags& flags);
};
