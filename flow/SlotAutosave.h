#pragma once
// Saves the current slot every so many seconds of play (the setting
// "save.autosaveSeconds", 120 by default; 0 or less turns it off), so a crash or a
// kill loses at most that much. Only play counts: time in a window, paused or in the
// ending does not. The same atomic save as save-and-exit; a failure is logged and
// tried again a period later, without stopping play. In the browser the save is
// reported once IndexedDB has answered its store.
#include <string>
#include <string_view>

#include "platform/engine/ComponentT.h"

class SlotAutosave : public pf::ComponentT<SlotAutosave> {
public:
    static constexpr std::string_view kSettingKey = "save.autosaveSeconds";
    static constexpr int kDefaultSeconds = 120;

    void Start() override;
    void Update() override;
    // Saves now and starts the period over (the window losing focus on a touch
    // device, where the system may end the game without a word).
    void SaveNow(std::string_view why);

    float period() const { return period_; }

private:
    void ReportStore();

    int pendingSlot_ = -1;  // a save whose store has not answered yet, or none
    int pendingTicket_ = 0;
    std::string pendingWhy_;
    float period_ = float(kDefaultSeconds);
    float played_ = 0.0f;
};
