#include "sound/synth/SynthCatalog.h"

#include "sound/synth/SynthEffects.h"
#include "sound/synth/SynthMusic.h"

std::span<const SynthEntry> SynthCatalog() {
    // The manager that survives the menus keeps its own table, so music 0 of the
    // menu scenes carries on into the play scene; the play scene's own music 0 is
    // only heard when a run starts straight in it.
    static const SynthEntry kEntries[] = {
        {"title_music", SynthTitleMusic, true, "music 0 of the menu scenes"},
        {"play_music", SynthPlayMusic, true, "music 0 of the play scene"},
        {"pickup", SynthPickup, false, "effect 0: item picked up"},
        {"claw_swing", SynthClawSwing, false, "effect 1: claw swing"},
        {"claw_impact", SynthClawImpact, false, "effect 2: claw hit"},
        {"boss_death", SynthBossDeath, false, "effect 3: boss defeated"},
        {"hurt", SynthHurt, false, "effect 4: player hurt"},
    };
    return kEntries;
}
