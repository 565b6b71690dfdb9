#include "app/GameLifecycle.h"

#include <emscripten.h>

#include "platform/engine/Engine.h"

// Called by the page (web/shell.html) when it is hidden or left: between two frames,
// at once, since a hidden page gets no more frames to save in.
extern "C" EMSCRIPTEN_KEEPALIVE void cubeclaw_page_hidden() {
    if (pf::Engine::Exists()) SaveSlotInPlay(pf::Engine::Get(), "the page was hidden");
}
