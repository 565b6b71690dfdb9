#pragma once
// The banner: shown as soon as its object is created, centred at the top of the
// screen. With _dontDestory its object survives scene changes; the copy in each
// later scene still registers, starts and shows the banner before it removes
// itself, so every scene that places a banner has one.
#include <string>

#include "ads/AdPlacementIds.h"
#include "core/SingletonComponent.h"

class ad_imobile_banner : public SingletonComponent<ad_imobile_banner> {
public:
    bool _dontDestory = false;

    static const std::string& IMOBILE_BANNER_PID() { return ad_ids::Banner().publisherId; }
    static const std::string& IMOBILE_BANNER_MID() { return ad_ids::Banner().mediaId; }
    static const std::string& IMOBILE_BANNER_SID() { return ad_ids::Banner().spotId; }

    // The duplicate check, then: register the inline spot, start it, show it.
    void Awake() override;
    void Start() override;
};
