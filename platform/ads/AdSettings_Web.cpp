#include "platform/ads/AdSettings.h"

#include <emscripten/emscripten.h>

namespace pf {

StorePlatform ThisStorePlatform() {
    // The page runs on whatever the browser does; its user agent says which.
    const int kind = EM_ASM_INT({
        var ua = (navigator && navigator.userAgent) || '';
        if (/Android/i.test(ua)) return 1;
        // iPadOS reports a Mac, with a touch screen.
        if (/iPhone|iPad|iPod/i.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1)) return 2;
        return 0;
    });
    return kind == 1 ? StorePlatform::Android : kind == 2 ? StorePlatform::Ios : StorePlatform::Other;
}

} // namespace pf
