#pragma once
// Every clip we synthesize, with the slot of the sound manager's tables it is made
// for, so the scenes' tables and the listening test list the same set.
#include <span>

#include "sound/synth/SynthClip.h"

struct SynthEntry {
    const char* name;      // also the file name when written out
    SynthClip (*make)();
    bool loops;            // music: played on the looping channel
    const char* slot;      // where the scenes put it
};

std::span<const SynthEntry> SynthCatalog();
