#include "platform/fps/FPPause.h"

#include "platform/engine/Time.h"

namespace pf {

namespace {
// Process-wide on purpose: the pause outlives scene changes.
bool g_paused = false;
float g_storedTimeScale = 1.0f;
} // namespace

bool FPPause::Get() { return g_paused; }

void FPPause::Set(bool pause) {
    if (pause == g_paused) return;
    if (pause) {
        g_storedTimeScale = Time::timeScale();
        Time::setTimeScale(0.0f);
    } else {
        Time::setTimeScale(g_storedTimeScale);
    }
    g_paused = pause;
}

} // namespace pf
