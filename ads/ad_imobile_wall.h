#pragma once
// The ad wall: a full-screen placement a button of the scene shows on request. It
// registers its spot when it is created and, unlike the other placements, runs no
// duplicate check: two walls in a scene both stay.
#include <string>

#include "ads/AdPlacementIds.h"
#include "core/SingletonComponent.h"

class ad_imobile_wall : public SingletonComponent<ad_imobile_wall> {
public:
    static const std::string& IMOBILE_WALL_PID() { return ad_ids::Wall().publisherId; }
    static const std::string& IMOBILE_WALL_MID() { return ad_ids::Wall().mediaId; }
    static const std::string& IMOBILE_WALL_SID() { return ad_ids::Wall().spotId; }

    // Registers the full-screen spot and starts it; does not call the base's hook.
    void Awake() override;
    // Shows the full-screen spot (bound to a button; see scene_ads::AddAdWall).
    void DoShow();
};
