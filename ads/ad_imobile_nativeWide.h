#pragma once
// The native ad panel, on an object of its own: the panel's texts and picture are
// filled from the SDK's native ad data, which comes on a later frame. A click
// anywhere on the panel hides it (and, once the data is in, also opens the ad); its
// close button "btnAdClose" only hides it. It is not shown again in the scene.
#include <string>
#include <vector>

#include "ads/AdPlacementIds.h"
#include "core/SingletonComponent.h"
#include "platform/ads/AdSdk.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
class Label;
class TextureWidget;
} // namespace pf

class ad_imobile_nativeWide : public SingletonComponent<ad_imobile_nativeWide> {
public:
    // Parts of the panel, set in the scene.
    pf::Ref<pf::Label> AdTitle;
    pf::Ref<pf::Label> AdDescription;
    pf::Ref<pf::Label> AdSponcered;
    pf::Ref<pf::TextureWidget> AdImage;

    static const std::string& IMOBILE_NATIVE_PID() { return ad_ids::Native().publisherId; }
    static const std::string& IMOBILE_NATIVE_MID() { return ad_ids::Native().mediaId; }
    static const std::string& IMOBILE_NATIVE_SID() { return ad_ids::Native().spotId; }

    // Registers and starts the inline spot, makes the panel hide when clicked and
    // asks for the ad data. With the ads off it hides the panel.
    void Start() override;
    // Bound to the panel's buttons: hides the panel when the sender is "btnAdClose".
    void OnBtnClick(pf::GameObject* sender);

private:
    void OnNativeAdData(const std::vector<pf::NativeAd>& ads);
    void AddHideOnClick();
    void Hide();
};
