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
        if (entry.loops == music) table.push_back(MakeClip(system, entry));
    }
    return table;
}

} // namespace

ClipTable SynthSoundTables::Music(pf::AudioSystem* system) { return Table(system, true); }

ClipTable SynthSoundTables::Effects(pf::AudioSystem* system) { return Table(system, false); }

SynthSoundTables::PendingMusic::PendingMusic() {
    // The synth functions are pure: they share nothing with the main thread.
    auto synthesise = [] {
        std::vector<SynthClip> out;
        for (const SynthEntry& entry : SynthCatalog()) {
            if (entry.loops) out.push_back(entry.make());
        }
        return out;
    };
#ifdef __EMSCRIPTEN__
    // The page has no threads: the music is made when first taken.
    samples_ = std::async(std::launch::deferred, synthesise);
#else
    try {
        samples_ = std::async(std::launch::async, synthesise);
    } catch (const std::system_error&) {
        samples_ = std::async(std::launch::deferred, synthesise);  // no thread to be had
    }
#endif
}

bool SynthSoundTables::PendingMusic::ready() const {
    // Deferred work is "ready" in the sense that taking it is all that is left.
    return samples_.valid() && samples_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

ClipTable SynthSoundTables::PendingMusic::Take(pf::AudioSystem* system) {
    ClipTable table;
    if (!samples_.valid()) return table;
    const std::vector<SynthClip> samples = samples_.get();
    size_t next = 0;
    for (const SynthEntry& entry : SynthCatalog()) {
        if (entry.loops && next < samples.size()) table.push_back(ClipOf(system, entry, samples[next++]));
    }
    return table;
}

std::shared_ptr<const pf::AudioClip> SynthSoundTables::Clip(pf::AudioSystem* system, std::string_view name) {
    for (const SynthEntry& entry : SynthCatalog()) {
        if (name == entry.name) return MakeClip(system, entry);
    }
    return nullptr;
}
