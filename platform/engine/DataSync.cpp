#include "platform/engine/DataSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pf {

void DataSync::Flush() {
#ifdef __EMSCRIPTEN__
    // web/data-folder.js mounts the folder and does the pushing.
    EM_ASM({
        if (Module.cubeclawFlushData) Module.cubeclawFlushData();
    });
#endif
}

} // namespace pf
