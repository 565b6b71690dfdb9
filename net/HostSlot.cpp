/*
 * Turns a save slot's folder into the content a host starts from, and writes it back. Load decodes
 * the world file or, when there is none, generates a world; then it reads the player file and
 * works out the spawn from the cells. The two files fail differently: a bad world ends the load, a
 * bad player file costs only the players' records. Save goes the other way, the world first and
 * the players after it.
 */
#include "net/HostSlot.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/AsideName.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "world/G_World.h"
#include "world/WorldScene.h"

namespace net {
namespace fs = std::filesystem;

namespace {

// A world made as the play scene makes one: the block registry, then the world's
// generation on its first frame.
std::optional<WorldFileContent> GenerateWorld(std::string* error) {
    if (!pf::Paths::FindAssetsDir(error)) return std::nullopt;
    WorldScene scene;
    if (!scene.world) return *error = "the world could not be made", std::nullopt;
    WorldFileContent content;
    content.grid = scene.world->_data;
    content.header.chunkSize = scene.world->_chunkSize;
    content.header.dataVersion = scene.world->dataVersion();
    return content;
}

} // namespace

HostSlot::HostSlot(std::string dataDir, int slot) : dataDir_(std::move(dataDir)), slot_(slot) {}

std::string HostSlot::Folder() const { return pf::Paths::Join(dataDir_, "slot" + std::to_string(slot_)); }
std::string HostSlot::WorldPath() const { return pf::Paths::Join(Folder(), "world.dat"); }
std::string HostSlot::PlayersPath() const { return pf::Paths::Join(Folder(), PlayerBook::kFileName); }

std::optional<HostSlotContent> HostSlot::Load(std::string* error) const {
    HostSlotContent out;
    std::error_code ec;
    if (fs::exists(WorldPath(), ec)) {
        std::vector<uint8_t> bytes;
        if (!WorldFile::ReadBytes(WorldPath(), &bytes, error)) return std::nullopt;
        // Decoding is tried only on a file that exists. A failure here returns instead of falling
        // through to GenerateWorld, since a new world would later be saved over the old one.
        WorldFileResult r = WorldFile::Decode(bytes);
        if (!r.ok) return *error = "the world of slot " + std::to_string(slot_) + " (" + WorldPath() +
                                   ") does not load: " + r.error + "; it is left as it is",
                          std::nullopt;
        out.world = std::move(r.content);
    } else {
        std::optional<WorldFileContent> made = GenerateWorld(error);
        if (!made) return std::nullopt;
        out.world = std::move(*made);
        out.generated = true;
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (fs::exists(PlayersPath(), ec)) {
        // Errors go into `why`, not `error`, because Load still succeeds without the player file.
        if (!WorldFile::ReadBytes(PlayersPath(), &bytes, &why) || !out.players.Decode(bytes, &why)) {
            const std::string aside = pf::AsideName(PlayersPath());
            fs::rename(PlayersPath(), aside, ec);
            pf::Log::Error("players of slot " + std::to_string(slot_) + ": " + why + "; kept as " + aside +
                           ", every player starts afresh");
        }
    }
    out.spawn = SpawnPoint(out.world.grid);
    return out;
}

bool HostSlot::Save(const BlockGrid& grid, const WorldFileHeader& header, const PlayerBook& players,
                    std::string* error) const {
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    if (ec) return *error = "cannot make " + Folder() + ": " + ec.message(), false;
    std::vector<uint8_t> world = WorldFile::Encode(grid, header);
    // An empty encoding is caught before WriteAtomic, so the world already on disk is not replaced
    // by nothing.
    if (world.empty()) return *error = "the world could not be encoded", false;
    return WorldFile::WriteAtomic(WorldPath(), world, error) && WorldFile::WriteAtomic(PlayersPath(), players.Encode(), error);
}

// Takes the column half way along x and a third along z, and scans it from the top down. With the
// highest solid cell at y = 10, `top` becomes 11, which ends the loop, and the spawn's y is 12. A
// column with no solid cell gives y = 1.
glm::vec3 HostSlot::SpawnPoint(const BlockGrid& grid) {
    const int x = grid.sizeX / 2, z = grid.sizeZ / 3;
    int top = 0;
    for (int y = grid.sizeY - 1; y >= 0 && !top; --y)
        if (grid.contains(x, y, z) && grid.at(x, y, z) != 0) top = y + 1;
    return glm::vec3(float(x), float(top) + 1.0f, float(z));
}

} // namespace net
