#pragma once
// A save slot as the host keeps it: "<data dir>/slot<n>/world.dat" in the world
// file's format and "players.dat" beside it, each written whole (a temporary of its
// own, synced and renamed), so a host killed at any moment leaves the old file or the
// new one. A world that does not load is never written over: the host refuses to
// start on it. A damaged player file is moved aside and the players start afresh.
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "net/PlayerBook.h"
#include "world/WorldFile.h"

namespace net {

struct HostSlotContent {
    WorldFileContent world;
    PlayerBook players;
    glm::vec3 spawn{0.0f};
    bool generated = false;  // the slot had no world: this one is new
};

class HostSlot {
public:
    HostSlot(std::string dataDir, int slot);

    std::string Folder() const;
    std::string WorldPath() const;
    std::string PlayersPath() const;

    // The slot's world and players, or a new world (the game's own generation) when
    // the slot has none. Nothing, with `error` in plain words, when the world file
    // does not load.
    std::optional<HostSlotContent> Load(std::string* error) const;
    // Writes both files; false with `error` when either write failed (the earlier
    // files then stay).
    bool Save(const BlockGrid& grid, const WorldFileHeader& header, const PlayerBook& players, std::string* error) const;

    // Above the highest solid cell of the column nearest the world's middle.
    static glm::vec3 SpawnPoint(const BlockGrid& grid);

private:
    std::string dataDir_;
    int slot_;
};

} // namespace net
