#pragma once
// A player's copy of the shared world, built from what the host sends: the cells
// (chunk by chunk at the join, then cell by cell), the other players, drops, cracks
// and the player's own inventory. An edit the player makes shows at once (Predict)
// and is corrected when the host's answer says otherwise. A host that sends something
// broken is not trusted either: Apply says so and the player leaves.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "net/NetProtocol.h"
#include "world/Grid3.h"

namespace net {

struct OtherPlayer {
    std::string name;
    Pose pose;
};

class ClientWorld {
public:
    // False with `why` when the message cannot come from a sound host (a chunk outside
    // the world, a cell before the welcome, a second welcome...).
    bool Apply(const Message& m, std::string* why);

    bool welcomed() const { return welcome_.has_value(); }
    // Welcomed and every chunk of the world has arrived.
    bool ready() const { return welcome_ && chunksIn_ == welcome_->chunkCount; }
    const Welcome& welcome() const { return *welcome_; }
    const std::optional<Refuse>& refused() const { return refused_; }

    // Shows the player's own place of stone at once and returns the message to send.
    Place PredictPlace(glm::ivec3 cell, uint8_t block);
    Strike MakeStrike(glm::ivec3 cell) { return Strike{++seq_, cell.x, cell.y, cell.z}; }
    Move MakeMove(glm::vec3 pos, float yaw, float pitch) { return Move{++seq_, pos, yaw, pitch}; }
    Hit MakeHit(uint32_t creature) { return Hit{++seq_, creature}; }
    Respawn MakeRespawn() { return Respawn{++seq_}; }

    BlockGrid grid;
    std::map<uint32_t, OtherPlayer> others;
    std::map<uint32_t, DropAdd> drops;
    std::map<uint32_t, CreatureAdd> creatures;  // the host's, with their latest place and health
    Inventory inventory;
    std::optional<glm::vec3> correction;  // set when the host moved the player back

private:
    bool ApplyCell(const Cell& c, std::string* why);
    bool ApplyCreature(const Message& m, std::string* why);

    std::optional<Welcome> welcome_;
    std::optional<Refuse> refused_;
    uint32_t chunksIn_ = 0;
    uint32_t seq_ = 0;
};

} // namespace net
