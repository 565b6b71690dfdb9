/*
 * Moves the entries of the older folder up in three passes: list the names, look for clashes,
 * rename. The first two passes change nothing on disk. A rename that fails ends the third, and the
 * result counts the entries moved until then.
 */
#include "platform/engine/LegacyDataDir.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace pf {

std::string LegacyDataDir::PathIn(const std::string& dataDir) { return (fs::path(dataDir) / "cubeclaw").string(); }

int LegacyDataDir::MoveUp(const std::string& dataDir) {
    const fs::path from = PathIn(dataDir);
    std::error_code ec;
    // No older folder is the usual case and is not logged. is_directory follows links, hence the
    // separate test that leaves a symlink alone.
    if (!fs::is_directory(from, ec) || fs::is_symlink(from, ec)) return 0;
    std::vector<fs::path> names;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) names.push_back(e.path().filename());
    if (ec) {
        Log::Error("data directory: cannot read the older folder " + from.string() + ": " + ec.message());
        return 0;
    }
    // All or nothing: a settings store moved beside another one's journal would be
    // damaged, so any clash leaves the older folder alone.
    for (const fs::path& name : names) {
        // symlink_status does not follow links, so a dangling link counts as a clash too. So does
        // an entry itself named cubeclaw, whose target is the older folder.
        if (fs::exists(fs::symlink_status(fs::path(dataDir) / name, ec))) {
            Log::Error("data directory: " + (fs::path(dataDir) / name).string() + " exists, so the older folder " +
                       from.string() + " stays where it is");
            return 0;
        }
    }
    int moved = 0;
    for (const fs::path& name : names) {
        fs::rename(from / name, fs::path(dataDir) / name, ec);
        if (ec) {
            Log::Error("data directory: cannot move " + (from / name).string() + " up: " + ec.message());
            return moved;
        }
        ++moved;
    }
    fs::remove(from, ec);
    Log::Info("data directory: moved " + std::to_string(moved) + " entries up from " + from.string());
    return moved;
}

} // namespace pf
