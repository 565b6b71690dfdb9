#pragma once
// How often the game draws, a player setting kept in the settings store under
// "display.frameRate": 0 waits for the display (vsync, the default), 30, 60 or 120
// draws at most that many frames a second without waiting for it, -1 as fast as
// the machine can. Anything else stored reads as the default.
#include <string>

namespace pf {
class KeyValueStore;
class Window;
} // namespace pf

struct FrameRateSetting {
    static constexpr const char* kKey = "display.frameRate";
    static constexpr int kChoices[] = {0, 30, 60, 120, -1};

    int cap = 0;

    static FrameRateSetting Load(pf::KeyValueStore& store);
    void Save(pf::KeyValueStore& store) const;
    void ApplyTo(pf::Window& window) const;
    // To the running game's window, when there is one.
    void ApplyToLive() const;
    // The choice after this one, round the list.
    FrameRateSetting Next() const;
    // "Vsync", "60 fps", "Unlimited".
    std::string Text() const;
};
