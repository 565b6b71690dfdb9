/*
 * Asks the scene's ad component, when there is one, to show.
 */
#include "flow/Interstitial.h"

#include "ads/ad_imobbile_inter.h"

void Interstitial::Show() {
    if (ad_imobbile_inter* ad = ad_imobbile_inter::Ins()) ad->DoShow();
}
