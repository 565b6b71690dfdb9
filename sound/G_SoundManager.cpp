/*
 * Plays music on one looping source, and effects and voices through two pools, choosing clips by
 * table index. Awake makes the players and, in the live manager, starts synthesis for an empty
 * music or effect table. Update polls that work and takes each table once it is ready. Until then
 * an effect request waits for its table, while a music request is only remembered and started
 * later.
 */
#include "sound/G_SoundManager.h"

#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraComponent.h"

// Only settings and tables are copied. Players, pending tables and play counts start fresh, so two
// managers never share a source.
G_SoundManager::G_SoundManager(const G_SoundManager& other)
    : SingletonComponent<G_SoundManager>(other), volume(other.volume), BGM(other.BGM), SE(other.SE),
      Voice(other.Voice) {}

void G_SoundManager::Awake() {
    SingletonComponent<G_SoundManager>::Awake();
    // A duplicate makes its players too; they go with it at the end of the frame.
    pf::AudioSystem* audio = pf::AudioSystem::Current();
    BGMsource = pf::AudioSource(audio);
    BGMsource.SetLoop(true);
    SEsources.Create(kPoolSize, audio);
    VoiceSources.Create(kPoolSize, audio);
    pf::Engine::Get().DontDestroyOnLoad(gameObject());
    if (Ins() == this) FillEmptyTables();
}

void G_SoundManager::FillEmptyTables() {
    // Effects come first because the music job is handed their job to wait for; when SE is already
    // filled that pointer is null and the music waits for nothing.
    if (SE.empty()) pendingEffects_ = std::make_shared<SynthSoundTables::PendingTable>(false);
    if (BGM.empty()) pendingMusic_ = std::make_shared<SynthSoundTables::PendingTable>(true, pendingEffects_.get());
    // No voice is ever played, so there is nothing to put in that table.
}

void G_SoundManager::TakeMusic() {
    BGM = pendingMusic_->Take(pf::AudioSystem::Current());
    // Cleared before PlayBGM below, which would otherwise see music still pending and only store
    // the number again.
    pendingMusic_.reset();
    const int wanted = std::exchange(wantedBGM_, -1);
    if (wanted >= 0) PlayBGM(wanted);
}

void G_SoundManager::FinishMusic() {
    FinishEffects();
    if (pendingMusic_) TakeMusic();
}

void G_SoundManager::FinishEffects() {
    if (!pendingEffects_) return;
    SE = pendingEffects_->Take(pf::AudioSystem::Current());
    pendingEffects_.reset();
}

void G_SoundManager::Update() {
    if (pendingEffects_ && pendingEffects_->ready()) FinishEffects();
    if (pendingMusic_ && pendingMusic_->ready()) TakeMusic();
    BGMsource.SetMute(volume.Mute);
    BGMsource.SetVolume(volume.BGM);
    SEsources.Apply(volume.SE, volume.Mute);
    VoiceSources.Apply(volume.Voice, volume.Mute);
    if (pf::CameraComponent* camera = pf::CameraComponent::Main()) {
        transform().setPosition(camera->transform().position());
    }
}

void G_SoundManager::OnDestroy() {
    BGMsource = pf::AudioSource(nullptr);
    SEsources.Destroy();
    VoiceSources.Destroy();
}

double G_SoundManager::Now() const { return gameObject()->engine().time().unscaledTime; }

void G_SoundManager::PlayBGM(int index) {
    // Only the latest request is kept: asking for 0 and then 1 starts 1 once the table arrives,
    // and a negative number cancels the wait.
    if (pendingMusic_) {
        wantedBGM_ = index;
        return;
    }
    if (index < 0 || size_t(index) >= BGM.size()) return;
    if (BGMsource.clip() == BGM[size_t(index)]) return;
    BGMsource.Stop();
    BGMsource.SetClip(BGM[size_t(index)]);
    BGMsource.Play();
}

void G_SoundManager::StopBGM() {
    wantedBGM_ = -1;
    BGMsource.Stop();
    BGMsource.SetClip(nullptr);
}

int G_SoundManager::PlayIn(SoundPool& pool, const ClipTable& table, int index) {
    if (index < 0 || size_t(index) >= table.size()) return -1;
    return pool.Play(table[size_t(index)], Now());
}

int G_SoundManager::PlaySE(int index) {
    FinishEffects();  // asked for before they were made: wait, rather than lose it
    const int player = PlayIn(SEsources, SE, index);
    if (player < 0) return player;
    // PlayIn has checked index against SE, so after growing to SE's size the count below is in
    // range. A dropped sound has already returned uncounted.
    if (sePlays_.size() < SE.size()) sePlays_.resize(SE.size(), 0);
    ++sePlays_[size_t(index)];
    return player;
}

int G_SoundManager::PlayedSE(int index) const {
    return index >= 0 && size_t(index) < sePlays_.size() ? sePlays_[size_t(index)] : 0;
}

int G_SoundManager::SEIndex(std::string_view name) {
    FinishEffects();
    // The first match wins, and empty entries are skipped.
    for (size_t i = 0; i < SE.size(); ++i) {
        if (SE[i] && SE[i]->name() == name) return int(i);
    }
    return -1;
}

void G_SoundManager::StopSE() { SEsources.StopAll(); }

int G_SoundManager::PlayVoice(int index) { return PlayIn(VoiceSources, Voice, index); }

void G_SoundManager::StopVoice() { VoiceSources.StopAll(); }
