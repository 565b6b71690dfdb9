#pragma once
// What a save slot of the save-slot menu shows besides its number: whether it holds
// a world, how often and when it was last saved, and the picture taken at that save.
// A component on the slot's object; it fills its child label "lblSlotInfo<n>" and
// picture "imgSlotPicture<n>" (n the slot number, so scripts can tell them apart)
// when it starts and whenever Refresh is called (after a delete).
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/ComponentT.h"

struct SlotSummary {
    int saves = 0;                    // 0: never saved (an empty slot)
    bool hasWorld = false;
    std::optional<std::time_t> savedAt;  // the world file's last write

    // From the settings store and the slot's files.
    static SlotSummary Of(int slot);
    // "Empty", or "Saved 3 times" and under it the local date and time of the last
    // save ("2 Jan 2027, 06:01").
    std::string Text() const;
};

class SlotCard : public pf::ComponentT<SlotCard> {
public:
    static constexpr std::string_view kInfoName = "lblSlotInfo";
    static constexpr std::string_view kPictureName = "imgSlotPicture";

    int slot = 0;

    static std::string InfoName(int slot) { return std::string(kInfoName) + std::to_string(slot); }
    static std::string PictureName(int slot) { return std::string(kPictureName) + std::to_string(slot); }

    void Start() override { Refresh(); }
    void Refresh();
};
