#pragma once
// Held / pressed-this-frame / released-this-frame of one key, pointer button or
// on-screen button. The edges are kept separately from the held flag so that a
// press and a release inside one frame still read as both.
namespace pf {

struct ButtonState {
    bool held = false;
    bool pressed = false;
    bool released = false;

    void Down() {
        if (!held) pressed = true;  // key repeats of a held key are not new presses
        held = true;
    }
    void Up() {
        if (held) released = true;
        held = false;
    }
    void ClearEdges() { pressed = released = false; }
};

} // namespace pf
