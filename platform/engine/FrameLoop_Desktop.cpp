/*
 * Runs frames back to back on the caller's stack, without pacing them.
 */
#include "platform/engine/FrameLoop.h"

namespace pf {

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

bool QuitLeavesToDesktop() { return true; }

} // namespace pf
