#include "flow/G_WndConfigHandler.h"

#include "flow/WndController.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/G_GameData.h"
#include "core/SceneTouchController.h"
#include "flow/GameScenes.h"
#include "core/G_GameState.h"
#include "flow/Interstitial.h"
#include "flow/SaveSlot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/DataSync.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/fps/FPPause.h"
#include "platform/fps/FPEventBus.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Label.h"
#include "platform/ui/PauseMenu.h"
#include "platform/ui/Slider.h"

namespace {

// The shortest text that reads back as the same float: 0.25 gives "0.25", 1 gives "1".
std::string FloatText(float v) {
    // 32 characters are more than the shortest form of any float needs, so "?" is only a fallback.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

pf::AudioSystem* Audio() {
    pf::AudioSystem* audio = pf::AudioSystem::Current();
    if (!audio) pf::Log::Error("G_WndConfigHandler: no audio system; the master volume is not there to set");
    return audio;
}

} // namespace

void G_WndConfigHandler::Awake() {
    // A duplicate stops here; CheckInstance has already ordered its object's destruction.
    if (!CheckInstance()) return;
    std::vector<pf::Slider*> sliders = gameObject()->GetComponentsInChildren<pf::Slider>();
    std::vector<pf::Label*> labels = gameObject()->GetComponentsInChildren<pf::Label>();
    // A window with fewer widgets leaves these references null, so their users test them first.
    if (sliders.size() > 0) volumeSlider_ = sliders[0];
    if (sliders.size() > 1) buttonScaleSlider_ = sliders[1];
    if (labels.size() > 1) buttonScaleLabel_ = labels[1];
}

void G_WndConfigHandler::Start() {
    started_ = true;
    if (!_tc) _tc = SceneTouchController();
    // Loading comes before Update_VolumeControl because the sliders are filled from the audio
    // system and the touch controller, not from the stored settings.
    G_GameData::Instance().ConfigData_LoadSave(true);
    Update_VolumeControl();
    if (!_tc) {
        if (buttonScaleSlider_) buttonScaleSlider_->gameObject()->SetActive(false);
        if (buttonScaleLabel_) buttonScaleLabel_->gameObject()->SetActive(false);
    }
}

void G_WndConfigHandler::OnEnable() {
    // Before Start has run there is nothing to catch up on, and with a controller already taken
    // the row needs no change.
    if (!started_ || _tc) return;
    _tc = SceneTouchController();
    if (!_tc) return;
    // The load in Start ran without a touch controller, so the settings are loaded again now that
    // there is one to take the button scale.
    G_GameData::Instance().ConfigData_LoadSave(true);
    if (buttonScaleSlider_) buttonScaleSlider_->gameObject()->SetActive(true);
    if (buttonScaleLabel_) buttonScaleLabel_->gameObject()->SetActive(true);
    Update_VolumeControl();
}

void G_WndConfigHandler::OnDisable() {
    // Hiding the window ends the wait for a store (its routine ends with it).
    storing_ = false;
    // Not while the game shuts down: only closing the window or leaving its scene saves.
    if (pf::Engine::Get().quitRequested()) return;
    G_GameData::Instance().ConfigData_LoadSave(false);
}

void G_WndConfigHandler::Update_VolumeControl() {
    pf::Log::Info("Update_VolumeControl");
    if (volumeSlider_) {
        if (pf::AudioSystem* audio = Audio()) volumeSlider_->SetValue(audio->masterVolume());
    }
    if (_tc && buttonScaleSlider_) buttonScaleSlider_->SetValue(_tc->buttonScale());
}

void G_WndConfigHandler::OnValueChange(float volume) {
    pf::AudioSystem* audio = Audio();
    if (!audio) return;
    audio->SetMasterVolume(volume);
    // Logs the volume read back from the audio system, not the argument.
    pf::Log::Info("set volume : " + FloatText(audio->masterVolume()));
}

void G_WndConfigHandler::OnButtonScaleValueChange(float value) {
    if (!_tc) return;
    _tc->SetButtonScale(value);
    _tc->Relayout();
}

void G_WndConfigHandler::OnButton_saveExitGame() { SaveThen(AfterSave::Title); }

// The search includes inactive objects because the window is hidden outside CONFIG. The result is
// null when there is no such object or it carries no handler.
G_WndConfigHandler* G_WndConfigHandler::InScene(pf::Engine& engine) {
    pf::GameObject* window = engine.FindIncludingInactive(kWindowName);
    return window ? window->GetComponent<G_WndConfigHandler>() : nullptr;
}

void G_WndConfigHandler::SaveAndQuit() {
    // Without a slot there is no game to save, so the settings are stored and the quit follows at
    // once.
    if (G_GameData::Instance()._NowSaveData == SaveSlot::kNoSlot) {
        G_GameData::Instance().ConfigData_LoadSave(false);
        pf::Engine::Get().Quit();
        return;
    }
    SaveThen(AfterSave::Quit);
}

void G_WndConfigHandler::SaveThen(AfterSave after) {
    // One save at a time: a second click while the browser stores the first waits with it.
    if (storing_) return;
    after_ = after;
    G_GameData::Instance().ConfigData_LoadSave(false);
    const int slot = G_GameData::Instance()._NowSaveData;
    std::string why;
    // No slot: only the settings are kept, as before; that is not a failure to show.
    if (slot != SaveSlot::kNoSlot && !SaveSlot::Save(slot, &why)) {
        ShowSaveFailed(why);
        return;
    }
    if (slot == SaveSlot::kNoSlot) {
        ShowSaveFailed({});
        Leave();
        return;
    }
    // In the browser the save is done only once it is stored; until then the window
    // stays, and the frames go on.
    const int ticket = pf::DataSync::Flush();
    if (pf::DataSync::State(ticket) == pf::DataSync::Store::Pending) {
        // From the pause menu the window is hidden, and a hidden object's routine never
        // resumes: the window comes up to wait (and shows the failure, if it comes).
        if (!gameObject()->activeInHierarchy()) ComeUp();
        storing_ = true;
        StartRoutine(AwaitStore(ticket));
        return;
    }
    FinishSave(ticket);
}

pf::Routine G_WndConfigHandler::AwaitStore(int ticket) {
    co_await pf::WaitUntil{[ticket] { return pf::DataSync::State(ticket) != pf::DataSync::Store::Pending; }};
    storing_ = false;
    FinishSave(ticket);
}

void G_WndConfigHandler::FinishSave(int ticket) {
    if (pf::DataSync::State(ticket) == pf::DataSync::Store::Failed) {
        pf::Log::Error("save slot " + std::to_string(G_GameData::Instance()._NowSaveData) +
                       ": written, but the browser did not store it: " + pf::DataSync::LastFailure());
        ShowSaveFailed("The browser did not keep it (" + pf::DataSync::LastFailure() + ").");
        return;
    }
    ShowSaveFailed({});
    Leave();
}

void G_WndConfigHandler::Leave() {
    // Quitting returns before the advertisement; only the way to the title menu shows it.
    if (after_ == AfterSave::Quit) {
        pf::Engine::Get().Quit();
        return;
    }
    GameScenes::Change(GameScenes::kMainMenu);
    Interstitial::Show();
}

void G_WndConfigHandler::ComeUp() {
    // The pause menu it may have come from goes first: its pause is its own, and
    // would go with it.
    if (pf::PauseMenu* menu = pf::PauseMenu::Current()) menu->Close();
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    pf::FPPause::Set(true);
    WndController::MySetActive(gameObject(), true);
}

void G_WndConfigHandler::ShowSaveFailed(const std::string& why) {
    pf::Transform* panel = transform().Find(std::string(kSaveFailedName));
    if (!panel) {
        if (!why.empty()) pf::Log::Error("G_WndConfigHandler: no " + std::string(kSaveFailedName) + " to say: " + why);
        return;
    }
    if (why.empty()) {
        panel->gameObject()->SetActive(false);
        return;
    }
    // The window stays (or comes) up, paused, with the reason over it.
    ComeUp();
    pf::Transform* text = panel->Find("Text");
    pf::Label* label = text ? text->gameObject()->GetComponent<pf::Label>() : nullptr;
    if (label) label->text = "The game was not saved.\n" + why;
    panel->gameObject()->SetActive(true);
    pf::Log::Info("save failed: " + why);
}

void G_WndConfigHandler::OnButton_saveRetry() { SaveThen(after_); }

void G_WndConfigHandler::OnButton_quitWithoutSaving() {
    pf::Log::Info("save slot " + std::to_string(G_GameData::Instance()._NowSaveData) + ": left without saving");
    // after_ still holds the destination of the failed try: after a failed SaveAndQuit it is Quit,
    // so Leave ends the game instead of opening the title menu.
    ShowSaveFailed({});
    Leave();
}

bool G_WndConfigHandler::saveFailedShown() {
    pf::Transform* panel = transform().Find(std::string(kSaveFailedName));
    return panel && panel->gameObject()->activeSelf();
}

void G_WndConfigHandler::OnButton_Resumu() {
    G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
    pf::FPEventBus* bus = pf::Engine::Get().FindObjectOfType<pf::FPEventBus>();
    if (!bus) {
        pf::Log::Error("G_WndConfigHandler: no player event bus to resume");
        return;
    }
    bus->Pause.Set(false);
}
