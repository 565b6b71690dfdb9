#pragma once
// What "Place" and the centre-mode strike ask of the player's weapons, whichever
// device asked. A place is one swing of the held block ("HandBlock", which puts
// stone on the aimed face at its strike): with another weapon out the block is taken
// first and swung as soon as it is in hand. A strike is the claws' swing for as long
// as it is held: with the block out the claws are taken back first. A place asked
// for during a strike goes first; the strike resumes after it.
//
// This only decides; the input component hands the answer to the player's bus.
class PlaceAndStrike {
public:
    struct Weapons {
        int current = 0;         // the slot in hand; 0 while switching or empty-handed
        int target = 0;          // where a running switch goes, else the current slot
        bool switching = false;
        int block = 0;           // the held block's slot; 0 when the player has none
        int claws = 0;           // the claws' slot; 0 when the player has none
    };
    struct Step {
        int switchTo = 0;     // ask for this slot now; 0: no switch
        bool attack = false;  // hold Attack this frame
    };

    void RequestPlace() { placePending_ = true; }
    bool placePending() const { return placePending_; }
    // Once a frame, with the weapons as they are and whether a strike is held.
    Step Next(const Weapons& w, bool strikeHeld);

private:
    static Step Use(const Weapons& w, int slot);

    bool placePending_ = false;
};
