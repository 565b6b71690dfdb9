#include "control/PlaceAndStrike.h"

PlaceAndStrike::Step PlaceAndStrike::Use(const Weapons& w, int slot) {
    if (!w.switching && w.current == slot) return {0, true};
    // Asked again every frame until the switch is under way: a running switch to
    // another slot refuses it until it ends.
    if (w.target != slot || !w.switching) return {slot, false};
    return {};  // on its way
}

PlaceAndStrike::Step PlaceAndStrike::Next(const Weapons& w, bool strikeHeld) {
    if (placePending_) {
        if (w.block == 0) {
            placePending_ = false;  // nothing to place with: the request lapses
        } else {
            Step s = Use(w, w.block);
            if (s.attack) placePending_ = false;  // one frame of Attack is one swing
            return s;
        }
    }
    if (strikeHeld && w.claws != 0) return Use(w, w.claws);
    return {};
}
