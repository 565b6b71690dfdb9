#pragma once
// Hands SDK results to the game on a later frame, as a real SDK's callbacks come
// from the network. It sits on one of the house SDK's own objects, so what is still
// waiting goes with that object: the scene's requests with the scene.
#include <functional>
#include <vector>

#include "platform/engine/ComponentT.h"

namespace pf {

class HouseAdPump : public ComponentT<HouseAdPump> {
public:
    // Runs `delivery` in the per-frame pass of the next frame (or a later one).
    void Post(std::function<void()> delivery);
    size_t waiting() const { return waiting_.size(); }

    void Update() override;

private:
    struct Entry {
        long long frame;  // posted in this frame
        std::function<void()> delivery;
    };
    std::vector<Entry> waiting_;
};

} // namespace pf
