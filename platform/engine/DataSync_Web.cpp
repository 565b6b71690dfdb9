/*
 * Carries the three DataSync calls into the page's JavaScript, each with a fallback when the page
 * lacks the function.
 */
#include "platform/engine/DataSync.h"

#include <emscripten.h>

namespace pf {

// web/data-folder.js mounts the folder, does the pushing and keeps the tickets.

int DataSync::Flush() {
    return EM_ASM_INT({ return Module.cubeclawFlushData ? Module.cubeclawFlushData() : 0; });
}

DataSync::Store DataSync::State(int ticket) {
    const int state = EM_ASM_INT({ return Module.cubeclawStoreState ? Module.cubeclawStoreState($0) : 1; }, ticket);
    return state == 0 ? Store::Pending : state == 2 ? Store::Failed : Store::Stored;
}

std::string DataSync::LastFailure() {
    char text[512] = {};
    // stringToUTF8 cuts the message to the buffer, at most 511 bytes and a closing zero.
    EM_ASM({ stringToUTF8(Module.cubeclawStoreFailure ? Module.cubeclawStoreFailure() : '', $0, $1); }, text,
           int(sizeof text));
    return text;
}

} // namespace pf
