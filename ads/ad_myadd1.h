#pragma once
// The button to our product page in the platform's app store. It opens the page
// only when the device has a network; the link (a setting of the build) must be an
// http(s) link or it is refused.
#include <string>

#include "platform/engine/ComponentT.h"

namespace pf {
class GameObject;
}

class ad_myadd1 : public pf::ComponentT<ad_myadd1> {
public:
    ad_myadd1();

    // Bound to the button's click.
    void OnBtnClick(pf::GameObject* btn);

private:
    std::string _AppPakeage;  // the store link of the build; empty while the ads are off
};
