#include "ads/ad_myadd1.h"

#include "ads/AdPlacementIds.h"
#include "platform/ads/AdRuntime.h"
#include "platform/engine/Log.h"

ad_myadd1::ad_myadd1() : _AppPakeage(ad_ids::StoreUrl()) {}

void ad_myadd1::OnBtnClick(pf::GameObject* btn) {
    const pf::AdRuntime* ads = pf::AdRuntime::Get();
    if (!ads) {
        pf::Log::Info("ads: store button: the ads are off");
        return;
    }
    // The opener checks the network and the link before anything is opened.
    ads->links().Open(_AppPakeage);
}
