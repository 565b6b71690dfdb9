#pragma once
// An advert ignores the player for its first half second: one that appears under
// the pointer or the finger (the interstitial right after a story's last "click to
// go on", a scene's banner after the tap that opened the scene) must not take the
// next press, which was meant for the game. Counted on the engine's unscaled
// clock, so a paused game does not stretch it.
#include <string>

namespace pf {

class AdInputGrace {
public:
    static constexpr double kSeconds = 0.5;

    // The advert has just appeared.
    void Shown();
    // A press now counts; otherwise it is logged as ignored under `what`.
    bool Accepts(const std::string& what) const;

private:
    double shownAt_ = -1e9;
};

} // namespace pf
