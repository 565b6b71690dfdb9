/*
 * Awake registers and starts the full-screen spot so that DoShow can later ask for it by its spot
 * id; both do nothing when there is no runtime.
 */
#include "ads/ad_imobbile_inter.h"

#include "platform/ads/AdRuntime.h"
#include "platform/engine/GameObject.h"

void ad_imobbile_inter::Awake() {
    // The work below runs on a duplicate too, before its object is gone.
    SingletonComponent<ad_imobbile_inter>::Awake();
    pf::AdRuntime* ads = pf::AdRuntime::Get();
    if (!ads) return;
    ads->sdk().RegisterSpotFullScreen(IMOBILE_INTERSTITIAL_PID(), IMOBILE_INTERSTITIAL_MID(),
                                      IMOBILE_INTERSTITIAL_SID());
    // The SDK gets the object's name, not a pointer to the object.
    ads->sdk().SetEventReceiver(gameObject()->name);
    ads->sdk().Start(IMOBILE_INTERSTITIAL_SID());
}

void ad_imobbile_inter::Start() {
    if (_dontDestory) pf::Engine::Get().DontDestroyOnLoad(gameObject());
}

void ad_imobbile_inter::DoShow() {
    if (pf::AdRuntime* ads = pf::AdRuntime::Get()) ads->sdk().ShowFullScreen(IMOBILE_INTERSTITIAL_SID());
}
