#include <memory>

#include "platform/ads/AdInputGrace.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/ClickArea.h"
#include "platform/ui/Button.h"

namespace pf {

void NativeAd::AddClickEvent(GameObject& target) const {
    // From now on the press opens the ad: not in its first half second.
    auto grace = std::make_shared<AdInputGrace>();
    grace->Shown();
    ClickButtonOf(target).AddClick("OpenNativeAd", {}, [grace, open = open](const ClickArgs&) {
        if (open && grace->Accepts("open native ad")) open();
    });
}

} // namespace pf
