#include "sound/SynthSoundTables.h"

#include <chrono>
#include <string>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "sound/synth/SynthCatalog.h"

namespace {

std::shared_ptr<const pf::AudioClip> ClipOf(pf::AudioSystem* system, const SynthEntry& entry, const SynthClip& clip) {
    return pf::AudioClip::Create(system, entry.name, clip.samples, clip.channels, clip.sampleRate);
}

std::shared_ptr<const pf::AudioClip> MakeClip(pf::AudioSystem* system, const SynthEntry& entry) {
    return ClipOf(system, entry, entry.make());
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

SynthSoundTables::PendingTable::PendingTable(bool music, const PendingTable* after) : music_(music) {
    // The synth functions are pure: they share nothing with the main thread.
    std::shared_future<std::vector<SynthClip>> first = after ? after->samples_ : decltype(first){};
    auto synthesise = [music, first] {
        if (first.valid()) first.wait();
        std::vector<SynthClip> out;
        for (const SynthEntry& entry : SynthCatalog()) {
            if (entry.loops == music) out.push_back(entry.make());
        }
        return out;
    };
#ifdef __EMSCRIPTEN__
    // The page has no threads: the table is made when first taken.
    samples_ = std::async(std::launch::deferred, synthesise).share();
#else
    try {
        samples_ = std::async(std::launch::async, synthesise).share();
    } catch (const std::system_error&) {
        samples_ = std::async(std::launch::deferred, synthesise).share();  // no thread to be had
    }
#endif
}

bool SynthSoundTables::PendingTable::ready() const {
    // Deferred work is "ready" in the sense that taking it is all that is left.
    return samples_.valid() && samples_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

ClipTable SynthSoundTables::PendingTable::Take(pf::AudioSystem* system) {
    ClipTable table;
    if (!samples_.valid()) return table;
    const std::vector<SynthClip>& samples = samples_.get();
    size_t next = 0;
    for (const SynthEntry& entry : SynthCatalog()) {
        if (entry.loops == music_ && next < samples.size()) table.push_back(ClipOf(system, entry, samples[next++]));
    }
    return table;
}

std::shared_ptr<const pf::AudioClip> SynthSoundTables::Clip(pf::AudioSystem* system, std::string_view name) {
    for (const SynthEntry& entry : SynthCatalog()) {
        if (name == entry.name) return MakeClip(system, entry);
    }
    return nullptr;
}
