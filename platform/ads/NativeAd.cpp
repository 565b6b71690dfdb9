/*
 * Hooks an ad's click to a copy of its callback; an empty one opens nothing.
 */
#include "platform/ads/AdSdk.h"
#include "platform/ads/ClickArea.h"
#include "platform/ui/Button.h"

namespace pf {

void NativeAd::AddClickEvent(GameObject& target) const {
    ClickButtonOf(target).AddClick("OpenNativeAd", {}, [open = open](const ClickArgs&) {
        if (open) open();
    });
}

} // namespace pf
