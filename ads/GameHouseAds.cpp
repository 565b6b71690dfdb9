/*
 * Fills the shared house-ad content with picture makers under string keys and one built-in ad.
 */
#include "ads/GameHouseAds.h"

#include "ads/HouseAdArt.h"
#include "platform/ads/HouseAdContent.h"

void RegisterGameHouseAds() {
    pf::HouseAdContent& content = pf::HouseAdContent::Get();
    content.RegisterPicture("cube", [] { return MakeHouseAdPicture(HouseAdPicture::Cube); });
    content.RegisterPicture("claws", [] { return MakeHouseAdPicture(HouseAdPicture::Claws); });
    content.RegisterPicture("meat", [] { return MakeHouseAdPicture(HouseAdPicture::Meat); });
    // "cube" repeats a key registered above, so the two have to be renamed together.
    content.SetBuiltInAd({"Cubeclaw", "Dig, build and fight in a world of blocks.", "Cubeclaw", "cube", ""});
}
