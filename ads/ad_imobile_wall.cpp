/*
 * Awake prepares the full-screen spot and DoShow shows it, each looking the runtime up anew and
 * doing nothing without one.
 */
#include "ads/ad_imobile_wall.h"

#include "platform/ads/AdRuntime.h"

void ad_imobile_wall::Awake() {
    pf::AdRuntime* ads = pf::AdRuntime::Get();
    if (!ads) return;
    ads->sdk().RegisterSpotFullScreen(IMOBILE_WALL_PID(), IMOBILE_WALL_MID(), IMOBILE_WALL_SID());
    ads->sdk().Start(IMOBILE_WALL_SID());
}

void ad_imobile_wall::DoShow() {
    if (pf::AdRuntime* ads = pf::AdRuntime::Get()) ads->sdk().ShowFullScreen(IMOBILE_WALL_SID());
}
