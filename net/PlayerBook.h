#pragma once
// What the host keeps of each player by name: place, view and inventory, so a player
// who leaves and comes back (or joins after the host restarted) goes on where they
// were. Kept in the slot's folder beside the world file ("players.dat"), written
// whole through the world file's atomic write.
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "net/NetProtocol.h"

namespace net {

struct PlayerRecord {
    glm::vec3 pos{0.0f};
    float yaw = 0, pitch = 0;
    Inventory inventory;
};

// 36 slots with the game's stacking rule: onto a stack of the same id that stays
// under the slot cap, else into the first free slot. False when there is no room.
bool AddToInventory(Inventory& inventory, uint8_t id, int count = 1);

class PlayerBook {
public:
    static constexpr const char* kFileName = "players.dat";

    const PlayerRecord* Find(const std::string& name) const;
    void Put(const std::string& name, const PlayerRecord& record) { records_[name] = record; }
    size_t size() const { return records_.size(); }

    std::vector<uint8_t> Encode() const;
    // False with `why` (book left empty) for bytes that are not a whole player file.
    bool Decode(std::span<const uint8_t> bytes, std::string* why);

private:
    std::map<std::string, PlayerRecord> records_;
};

} // namespace net
