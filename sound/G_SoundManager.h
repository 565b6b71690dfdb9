#pragma once
// All of the game's own music, effects and voices: one looping music channel and two
// pools of 16 one-shot players (effects, voices). Callers name a clip by its number
// in the channel's table. The manager survives scene changes, so music that a menu
// started plays on into the play scene when it is the same piece; the copy placed in
// each later scene removes itself.
//
// Tables a scene leaves empty are filled with our synthesized clips (see
// SynthSoundTables.h for which clip has which number). The music is synthesised
// on a worker thread, off the way to the title's first frame: its table fills in
// the first frame after the worker is done, and music asked for before then
// starts at that moment. Without an audio device
// every player is silent, but the manager keeps the same books: which player took a
// sound, which are busy, their volumes and mute.
#include <string_view>
#include <memory>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/audio/AudioSource.h"
#include "sound/SoundPool.h"
#include "sound/SoundVolume.h"
#include "sound/SynthSoundTables.h"

class G_SoundManager : public SingletonComponent<G_SoundManager> {
public:
    static constexpr int kPoolSize = 16;

    G_SoundManager() = default;
    // A copy (from a template) takes the designer's settings; its players are made
    // when it is created in the scene.
    G_SoundManager(const G_SoundManager& other);

    SoundVolume volume;
    pf::AudioSource BGMsource{nullptr};  // the music channel; loops
    SoundPool SEsources;                 // the effect pool
    SoundPool VoiceSources;              // the voice pool
    ClipTable BGM;                       // music number -> clip
    ClipTable SE;                        // effect number -> clip
    ClipTable Voice;                     // voice number -> clip

    // Makes the 33 players and marks the object to survive scene changes; fills
    // the empty tables when this is the live manager.
    void Awake() override;
    // Mute and channel volumes onto every player; the object follows the main camera.
    void Update() override;
    void OnDestroy() override;

    // Starts music `index` from its start, unless it is already the music playing
    // (then it goes on). Out of range: nothing.
    void PlayBGM(int index);
    // Waits for the synthesised effects and music, if they are still being made,
    // and takes them (starting the music asked for meanwhile).
    void FinishMusic();
    // The same for the effects alone (an effect played or looked up waits too).
    void FinishEffects();
    // Stops the music and forgets it, so the same number starts it again. (The
    // stops and the voices belong to the manager's set; no scene calls them yet.)
    void StopBGM();
    // Plays effect `index` on the first effect player not busy; dropped when all 16
    // are busy or the number is out of range. Returns the player used, or -1.
    int PlaySE(int index);
    void StopSE();
    int PlayVoice(int index);
    void StopVoice();

    // How often effect `index` took a player since this manager was made: what the
    // player heard, in numbers, for tests and scripts (the silent runs have no ears).
    int PlayedSE(int index) const;
    // The number of the effect clip of that name in the table, or -1.
    int SEIndex(std::string_view name);

private:
    // The frame clock: sounds run in real time, also while the game is paused.
    double Now() const;
    int PlayIn(SoundPool& pool, const ClipTable& table, int index);
    void FillEmptyTables();
    void TakeMusic();

    // Made on a worker, effects first (they are short, and wanted from the title's
    // first click), so neither holds up the title's first frame.
    std::shared_ptr<SynthSoundTables::PendingTable> pendingEffects_;
    std::shared_ptr<SynthSoundTables::PendingTable> pendingMusic_;
    int wantedBGM_ = -1;  // asked for while the music was still being made

    std::vector<int> sePlays_;  // by effect number; grows with the table only
};
