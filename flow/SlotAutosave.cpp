/*
 * Adds up unpaused time in Update, saves the current slot when a period is full, and then polls
 * the DataSync ticket until the store has answered. SaveNow is the one way to save, whether Update
 * calls it or outside code does.
 */
#include "flow/SlotAutosave.h"

#include <string>

#include "core/G_GameData.h"
#include "flow/SaveSlot.h"
#include "platform/engine/DataSync.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPPause.h"
#include "platform/store/KeyValueStore.h"

void SlotAutosave::Start() {
    // Read once, so a changed setting counts from the next Start.
    period_ = float(pf::KeyValueStore::Default().GetInt(kSettingKey, kDefaultSeconds));
    played_ = 0.0f;
}

void SlotAutosave::Update() {
    // Comes before the early returns, so an answer is still logged while play is paused or
    // autosave is off.
    ReportStore();
    if (period_ <= 0.0f) return;
    // Every window of play (inventory, settings, the pause menu) pauses: one question.
    if (pf::FPPause::Get()) return;
    if (G_GameData::Instance()._NowSaveData == SaveSlot::kNoSlot) return;
    played_ += pf::Time::unscaledDeltaTime();
    if (played_ >= period_) SaveNow("after " + std::to_string(int(period_)) + " s of play");
}

void SlotAutosave::SaveNow(std::string_view why) {
    // Reset before the outcome is known; otherwise a failing save would be tried again on every
    // frame.
    played_ = 0.0f;
    const int slot = G_GameData::Instance()._NowSaveData;
    if (slot == SaveSlot::kNoSlot) return;
    std::string reason;
    if (SaveSlot::Save(slot, &reason)) {
        pendingTicket_ = pf::DataSync::Flush();
        pendingSlot_ = slot;
        pendingWhy_ = why;
        // Logs at once if the store has already answered; if not, Update keeps asking.
        ReportStore();
    } else {
        pf::Log::Error("autosave: slot " + std::to_string(slot) + " not saved: " + reason);
    }
}

// In the browser a save counts once IndexedDB has stored it; elsewhere at once.
void SlotAutosave::ReportStore() {
    if (pendingSlot_ == SaveSlot::kNoSlot) return;
    const pf::DataSync::Store state = pf::DataSync::State(pendingTicket_);
    if (state == pf::DataSync::Store::Pending) return;
    const std::string slot = std::to_string(pendingSlot_);
    if (state == pf::DataSync::Store::Stored) {
        pf::Log::Info("autosave: slot " + slot + " saved (" + pendingWhy_ + ")");
    } else {
        pf::Log::Error("autosave: slot " + slot + " not saved: the browser did not store it: " +
                       pf::DataSync::LastFailure());
    }
    // Clearing the slot makes each outcome appear in the log once.
    pendingSlot_ = SaveSlot::kNoSlot;
}
