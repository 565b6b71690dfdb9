#include "platform/ads/HouseAdPump.h"

#include "platform/engine/Engine.h"

namespace pf {

namespace {
long long FrameNow() {
    return Engine::Exists() ? Engine::Get().time().frameCount : 0;
}
} // namespace

void HouseAdPump::Post(std::function<void()> delivery) { waiting_.push_back({FrameNow(), std::move(delivery)}); }

void HouseAdPump::Update() {
    const long long now = FrameNow();
    // Take the due ones out first: a delivery may post again or destroy this object.
    std::vector<Entry> due;
    std::erase_if(waiting_, [&](Entry& e) {
        if (e.frame >= now) return false;
        due.push_back(std::move(e));
        return true;
    });
    for (const Entry& e : due) {
        if (e.delivery) e.delivery();
    }
}

} // namespace pf
