/*
 * The banner goes up from Awake alone, with no call from the scene; Start only decides whether its
 * object outlives the scene. Without a runtime, the duplicate check still runs.
 */
#include "ads/ad_imobile_banner.h"

#include "platform/ads/AdRuntime.h"
#include "platform/engine/GameObject.h"

void ad_imobile_banner::Awake() {
    SingletonComponent<ad_imobile_banner>::Awake();
    pf::AdRuntime* ads = pf::AdRuntime::Get();
    if (!ads) return;
    ads->sdk().RegisterSpotInline(IMOBILE_BANNER_PID(), IMOBILE_BANNER_MID(), IMOBILE_BANNER_SID());
    ads->sdk().Start(IMOBILE_BANNER_SID());
    // The view number it answers is of no use to the game.
    ads->sdk().ShowInline(IMOBILE_BANNER_SID(), pf::AdType::Banner, pf::AdAlignH::Center, pf::AdAlignV::Top);
}

void ad_imobile_banner::Start() {
    if (_dontDestory) pf::Engine::Get().DontDestroyOnLoad(gameObject());
}
