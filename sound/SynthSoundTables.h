#pragma once
// The sound manager's clip tables filled with our synthesized clips, for scenes that
// set none of their own. Numbers follow the synth catalog:
//
//   music 0  title_music   menu scenes (and any scene that keeps the default)
//   music 1  play_music    the play scene's stage, from its first frame
//   effect 0 pickup        an item goes into the inventory
//   effect 1 claw_swing    the claws cut the air
//   effect 2 claw_impact   the claws land
//   effect 3 boss_death    the boss falls
//   effect 4 hurt          the player takes a hit
//   effect 5 block_break   a block is broken
//   effect 6 step_dirt     a footstep on dirt
//   effect 7 step_stone    a footstep on stone (and iron)
//   effect 8 step_wood     a footstep on a tree trunk
//   effect 9 step_leaves   a footstep on leaves
//   effect 10 menu_click   a menu button is pressed
//   voices   none          the game plays no voice
//
// Synthesis takes a while (the two pieces of music are 22 s of samples, about 80 ms
// of a core), so the manager makes them once, for the instance that lives on, and
// the tables on a worker thread while the title comes up (PendingTable).
#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "sound/synth/SynthClip.h"

namespace pf {
class AudioClip;
class AudioSystem;
}

using ClipTable = std::vector<std::shared_ptr<const pf::AudioClip>>;

struct SynthSoundTables {
    // The music table and the effect table, made on `system` (null: clips without
    // sound, which still know their length).
    static ClipTable Music(pf::AudioSystem* system);
    static ClipTable Effects(pf::AudioSystem* system);
    // One clip of the catalog by name ("play_music"), or null for an unknown name.
    static std::shared_ptr<const pf::AudioClip> Clip(pf::AudioSystem* system, std::string_view name);

    // The samples of one table (music, or effects), synthesised on a worker
    // thread from the moment it is made, after the table `after` (if any) is done,
    // so two tables never share the cores the start needs; the clips themselves
    // are made on the calling thread by Take, as the audio device belongs to the
    // main thread.
    class PendingTable {
    public:
        explicit PendingTable(bool music, const PendingTable* after = nullptr);
        bool ready() const;
        // The table (waiting for the worker if it is not done yet).
        ClipTable Take(pf::AudioSystem* system);

    private:
        bool music_;
        std::shared_future<std::vector<SynthClip>> samples_;
    };
};
