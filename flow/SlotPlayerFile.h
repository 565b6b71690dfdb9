#pragma once
// What a save slot keeps of the player beside its world: where they stood, where
// they looked and what they carried, in "slotN/player.dat" next to the world file
// (whose format it leaves alone). A few lines of text, the last a CRC-32 of the
// others, so a file cut short or with a flipped bit reads as damaged rather than as
// a wrong place or a wrong inventory. Written whole, through the world file's
// atomic write: a crash leaves the old file or the new one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

struct PlayerState {
    struct Slot {
        uint8_t id = 0;  // 0: a free slot
        int32_t count = 0;
    };
    glm::vec3 feet{0.0f};
    float yaw = 0.0f;    // degrees
    float pitch = 0.0f;  // degrees, positive looks down
    std::vector<Slot> inventory;
};

class SlotPlayerFile {
public:
    static constexpr std::string_view kFileName = "player.dat";
    static constexpr int kVersion = 1;

    static std::string Path(int slot);

    static std::string Encode(const PlayerState& state);
    // Nothing, with the reason in `error`, for anything but a whole file of this
    // version with `slotCount` inventory slots.
    static std::optional<PlayerState> Decode(std::string_view text, size_t slotCount, std::string* error);

    enum class Read { Missing, Loaded, Damaged };
    static Read Load(int slot, size_t slotCount, PlayerState* out, std::string* error);
    // False with the errno in `errorNumber` when the write failed.
    static bool Write(int slot, const PlayerState& state, int* errorNumber);
};
