#pragma once
// The story's "click to go on", in the words of the device in hand: "tap to go on"
// once a finger is in use (touch play on). Sits on the hint's label and rewrites it
// when the device changes.
#include "platform/engine/ComponentT.h"

class GoOnHint : public pf::ComponentT<GoOnHint> {
public:
    static constexpr const char* kClick = "click to go on";
    static constexpr const char* kTap = "tap to go on";

    void Update() override;

private:
    bool shown_ = false, touch_ = false;  // what the label says now
};
