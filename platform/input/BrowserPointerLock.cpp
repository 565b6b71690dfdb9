#include "platform/input/BrowserPointerLock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

namespace pf {

bool BrowserPointerLock::LostSinceHeld(bool wanted) {
#ifdef __EMSCRIPTEN__
    if (!wanted) {
        held_ = false;
        return false;
    }
    // The lock itself comes with the click after the game asks (a browser grants
    // it only inside a user gesture), so "not yet held" is not a loss.
    EmscriptenPointerlockChangeEvent status{};
    if (emscripten_get_pointerlock_status(&status) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    if (status.isActive) {
        held_ = true;
        return false;
    }
    const bool lost = held_;
    held_ = false;
    return lost;
#else
    (void)wanted;
    return false;
#endif
}

bool BrowserPointerLock::Wanted() {
#ifdef __EMSCRIPTEN__
    static const bool coarse = EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
    return !coarse;
#else
    return true;
#endif
}

} // namespace pf
