#include "ads/ad_imobile_nativeWide.h"

#include "platform/ads/AdRuntime.h"
#include "platform/ads/ClickArea.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

void ad_imobile_nativeWide::Start() {
    pf::AdRuntime* ads = pf::AdRuntime::Get();
    if (!ads) {
        Hide();  // with the ads off it would stay an empty panel
        return;
    }
    ads->sdk().RegisterSpotInline(IMOBILE_NATIVE_PID(), IMOBILE_NATIVE_MID(), IMOBILE_NATIVE_SID());
    ads->sdk().Start(IMOBILE_NATIVE_SID());
    AddHideOnClick();
    // The data may come after this panel is gone (scene change): the callback holds
    // a weak reference only.
    pf::Ref<ad_imobile_nativeWide> self(this);
    ads->sdk().GetNativeAdData(
        IMOBILE_NATIVE_SID(),
        [self](const std::vector<pf::NativeAd>& data) {
            if (ad_imobile_nativeWide* panel = self.get()) panel->OnNativeAdData(data);
        },
        false);
}

void ad_imobile_nativeWide::OnNativeAdData(const std::vector<pf::NativeAd>& ads) {
    if (ads.empty()) return;
    const pf::NativeAd& ad = ads.front();
    // The panel may be hidden already; it is filled all the same.
    if (AdTitle) AdTitle->text = ad.title;
    if (AdDescription) {
        // A description for a box of set width is broken into lines that fit it.
        AdDescription->text = ad.description;
        AdDescription->wrap = true;
    }
    if (AdSponcered) AdSponcered->text = ad.sponsored;
    if (AdImage) AdImage->texture = ad.image;
    ad.AddClickEvent(*gameObject());
    AddHideOnClick();
}

void ad_imobile_nativeWide::OnBtnClick(pf::GameObject* sender) {
    if (sender && sender->name == "btnAdClose") Hide();
}

void ad_imobile_nativeWide::AddHideOnClick() {
    pf::ClickButtonOf(*gameObject()).AddClick(*this, "HidePanel", {}, [this](const pf::ClickArgs&) { Hide(); });
}

void ad_imobile_nativeWide::Hide() { gameObject()->SetActive(false); }
