/*
 * Walks the synth catalog and renders its entries into clips, either a whole table chosen by the
 * looping flag or a single entry found by name. Nothing is cached here, so each call synthesizes
 * its clips again.
 */
#include "sound/SynthSoundTables.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "sound/synth/SynthCatalog.h"

namespace {

std::shared_ptr<const pf::AudioClip> MakeClip(pf::AudioSystem* system, const SynthEntry& entry) {
    const SynthClip clip = entry.make();
    return pf::AudioClip::Create(system, entry.name, clip.samples, clip.channels, clip.sampleRate);
}

// Catalog order is slot order within each table.
ClipTable Table(pf::AudioSystem* system, bool music) {
    ClipTable table;
    for (const SynthEntry& entry : SynthCatalog()) {
        // Entries of the other kind are skipped before any synthesis, and slots count matches
        // only: pickup is third in the catalog but becomes effect 0.
        if (entry.loops == music) table.push_back(MakeClip(system, entry));
    }
    return table;
}

} // namespace

ClipTable SynthSoundTables::Music(pf::AudioSystem* system) { return Table(system, true); }

ClipTable SynthSoundTables::Effects(pf::AudioSystem* system) { return Table(system, false); }

std::shared_ptr<const pf::AudioClip> SynthSoundTables::Clip(pf::AudioSystem* system, std::string_view name) {
    for (const SynthEntry& entry : SynthCatalog()) {
        if (name == entry.name) return MakeClip(system, entry);
    }
    return nullptr;
}
