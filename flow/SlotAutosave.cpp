#include "flow/SlotAutosave.h"

#include <string>

#include "core/G_GameData.h"
#include "flow/SaveSlot.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPPause.h"
#include "platform/store/KeyValueStore.h"

void SlotAutosave::Start() {
    period_ = float(pf::KeyValueStore::Default().GetInt(kSettingKey, kDefaultSeconds));
    played_ = 0.0f;
}

void SlotAutosave::Update() {
    if (period_ <= 0.0f) return;
    // Every window of play (inventory, settings, the pause menu) pauses: one question.
    if (pf::FPPause::Get()) return;
    if (G_GameData::Instance()._NowSaveData == SaveSlot::kNoSlot) return;
    played_ += pf::Time::unscaledDeltaTime();
    if (played_ >= period_) SaveNow("after " + std::to_string(int(period_)) + " s of play");
}

void SlotAutosave::SaveNow(std::string_view why) {
    played_ = 0.0f;
    const int slot = G_GameData::Instance()._NowSaveData;
    if (slot == SaveSlot::kNoSlot) return;
    std::string reason;
    if (SaveSlot::Save(slot, &reason)) {
        pf::Log::Info("autosave: slot " + std::to_string(slot) + " saved (" + std::string(why) + ")");
    } else {
        pf::Log::Error("autosave: slot " + std::to_string(slot) + " not saved: " + reason);
    }
}
