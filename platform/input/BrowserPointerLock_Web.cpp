#include "platform/input/BrowserPointerLock.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace pf {

bool BrowserPointerLock::LostSinceHeld(bool wanted) {
    fresh_ = false;
    if (!wanted) {
        held_ = false;
        return false;
    }
    // The lock itself comes after the game asks, so "not yet held" is not a loss.
    EmscriptenPointerlockChangeEvent status{};
    if (emscripten_get_pointerlock_status(&status) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    if (status.isActive) {
        fresh_ = !held_;
        held_ = true;
        return false;
    }
    const bool lost = held_;
    held_ = false;
    return lost;
}

bool BrowserPointerLock::Holds(bool wanted) const { return wanted && held_ && !fresh_; }

void BrowserPointerLock::Ask(bool wanted) {
    // The page's requestPointerLock (web/shell.html) turns a refusal into a log line.
    if (wanted) {
        EM_ASM({
            var canvas = Module['canvas'];
            if (canvas && document.pointerLockElement !== canvas && canvas.requestPointerLock) canvas.requestPointerLock();
        });
    } else {
        held_ = false;
        fresh_ = false;
    }
}

bool BrowserPointerLock::Wanted() {
    static const bool coarse = EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
    return !coarse;
}

} // namespace pf
