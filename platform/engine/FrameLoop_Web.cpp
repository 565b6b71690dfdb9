#include "platform/engine/FrameLoop.h"

#include <emscripten.h>

namespace pf {

namespace {
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    // Ends the program as a return from main would; the page hears the code.
    emscripten_force_exit(loop->finish());
}
} // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    // Lives for the rest of the page: the callbacks outlast this call.
    static BrowserLoop loop;
    loop = {std::move(frame), std::move(finish)};
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, 1);
    return 0;  // not reached: the browser's loop never comes back here
}

bool QuitLeavesToDesktop() { return false; }

} // namespace pf
