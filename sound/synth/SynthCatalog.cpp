/*
 * Holds one fixed table that pairs each clip's name with the function that synthesises it and a
 * flag for looping music. Code that fills the sound tables walks it in order.
 */
#include "sound/synth/SynthCatalog.h"

#include "sound/synth/SynthEffects.h"
#include "sound/synth/SynthMusic.h"

// A clip's number is its place among rows with the same loops flag: "pickup" is third here but
// effect 0. Add a row after the last of its kind, or later numbers shift.
std::span<const SynthEntry> SynthCatalog() {
    // Music 0 plays under the menus and music 1 in play, so the stage's start
    // changes the piece (the same manager lives on through both).
    static const SynthEntry kEntries[] = {
        {"title_music", SynthTitleMusic, true, "music 0 of the menu scenes"},
        {"play_music", SynthPlayMusic, true, "music 1: the play scene's stage"},
        {"pickup", SynthPickup, false, "effect 0: item picked up"},
        {"claw_swing", SynthClawSwing, false, "effect 1: claw swing"},
        {"claw_impact", SynthClawImpact, false, "effect 2: claw hit"},
        {"boss_death", SynthBossDeath, false, "effect 3: boss defeated"},
        {"hurt", SynthHurt, false, "effect 4: player hurt"},
        {"block_break", SynthBlockBreak, false, "effect 5: a block broken"},
        {"step_dirt", SynthStepDirt, false, "effect 6: footstep on dirt"},
        {"step_stone", SynthStepStone, false, "effect 7: footstep on stone and iron"},
        {"step_wood", SynthStepWood, false, "effect 8: footstep on a tree trunk"},
        {"step_leaves", SynthStepLeaves, false, "effect 9: footstep on leaves"},
        {"menu_click", SynthMenuClick, false, "effect 10: a menu button pressed"},
    };
    // The array is static, so the span stays valid after the return.
    return kEntries;
}
