/*
 * Asks the page's JavaScript to push written files to lasting storage in an Emscripten build;
 * other builds report everything as stored.
 */
#include "platform/engine/DataSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pf {

// web/data-folder.js mounts the folder, does the pushing and keeps the tickets.
#ifdef __EMSCRIPTEN__

int DataSync::Flush() {
    return EM_ASM_INT({ return Module.cubeclawFlushData ? Module.cubeclawFlushData() : 0; });
}

DataSync::Store DataSync::State(int ticket) {
    const int state = EM_ASM_INT({ return Module.cubeclawStoreState ? Module.cubeclawStoreState($0) : 1; }, ticket);
    // 0 is pending and 2 is failed; any other number counts as stored, including the 1 used when
    // the page lacks the function.
    return state == 0 ? Store::Pending : state == 2 ? Store::Failed : Store::Stored;
}

std::string DataSync::LastFailure() {
    char text[512] = {};
    EM_ASM({ stringToUTF8(Module.cubeclawStoreFailure ? Module.cubeclawStoreFailure() : '', $0, $1); }, text,
           int(sizeof text));
    return text;
}

#else

int DataSync::Flush() { return 0; }
DataSync::Store DataSync::State(int) { return Store::Stored; }
std::string DataSync::LastFailure() { return {}; }

#endif

} // namespace pf
