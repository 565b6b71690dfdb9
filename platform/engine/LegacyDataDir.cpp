/*
 * Empties an older folder nested in the data folder into the data folder itself, renaming entries
 * and skipping names already taken. MoveUp checks that the folder exists and that no running game
 * holds its lock, then Merge walks it and tallies the outcome in a MoveCount. Whatever cannot go
 * is logged through Stay and left in place, so a later call meets it again. The lock file and the
 * emptied folder go last.
 */
#include "platform/engine/LegacyDataDir.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/engine/FolderLock.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace pf {

namespace {

// Deeper than any folder the game makes; a tree beyond it is left where it is.
constexpr int kMaxDepth = 8;

// Counts renames, not files: a folder moved whole adds one to moved, whatever it contains.
struct MoveCount {
    int moved = 0;
    int stayed = 0;
};

// Links are not followed, so a link to a directory is no folder here and Merge never descends
// through one.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    const fs::file_status s = fs::symlink_status(p, ec);
    return !ec && fs::is_directory(s);
}

// A dangling link counts as existing, which keeps a rename from replacing it.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The settings store, its journals, and the slot folders whose bookkeeping it holds.
bool IsStoreEntry(const std::string& name) {
    if (name == "settings.db" || name.starts_with("settings.db-")) return true;
    // At least one digit must follow: slot12 matches, while slot and slot1a do not.
    if (!name.starts_with("slot") || name.size() == 4) return false;
    for (size_t i = 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

// A leftover journal is enough, since an older settings.db moved in beside it would be paired with
// a journal that is not its own.
bool HasStore(const fs::path& dir) {
    for (const char* name : {"settings.db", "settings.db-journal", "settings.db-wal", "settings.db-shm"}) {
        if (Exists(dir / name)) return true;
    }
    return false;
}

void Stay(const fs::path& from, const std::string& why, MoveCount& count) {
    Log::Error("data directory: " + from.string() + " stays in the older folder: " + why);
    ++count.stayed;
}

void Merge(const fs::path& from, const fs::path& to, int depth, bool keepStore, MoveCount& count) {
    std::error_code ec;
    std::vector<fs::path> names;
    // Names are collected before anything moves, because renaming entries during the iteration
    // could make it skip some.
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename());
    if (ec) {
        Stay(from, "cannot be read (" + ec.message() + ")", count);
        return;
    }
    for (const fs::path& name : names) {
        const fs::path source = from / name, target = to / name;
        if (depth == 0 && name == FolderLock::kFileName) continue;  // dropped by the caller
        if (depth == 0 && keepStore && IsStoreEntry(name.string())) {
            Stay(source, "the data folder has a settings store of its own", count);
            continue;
        }
        if (!Exists(target)) {
            fs::rename(source, target, ec);
            if (ec) Stay(source, "cannot be moved (" + ec.message() + ")", count);
            else ++count.moved;
        } else if (IsFolder(source) && IsFolder(target) && depth < kMaxDepth) {
            Merge(source, target, depth + 1, keepStore, count);
            // A folder that still holds something makes this fail, and the error is deliberately
            // ignored.
            fs::remove(source, ec);  // only when all of it went
        } else {
            Stay(source, target.string() + " already exists", count);
        }
    }
}

} // namespace

std::string LegacyDataDir::PathIn(const std::string& dataDir) { return (fs::path(dataDir) / "cubeclaw").string(); }

int LegacyDataDir::MoveUp(const std::string& dataDir) {
    const fs::path from = PathIn(dataDir);
    if (!IsFolder(from)) return 0;
    // An older build still running on its folder keeps it; otherwise its lock file
    // holds nothing worth keeping and goes, locked by us until then.
    FolderLock olderLock;
    const fs::path olderLockFile = from / FolderLock::kFileName;
    std::string why;
    const bool hadLock = Exists(olderLockFile);
    if (hadLock && olderLock.Take(from.string(), &why) == FolderLock::Result::InUse) {
        Log::Error("data directory: the older folder " + from.string() + " is in use by another running game; " +
                   "it stays where it is");
        return 0;
    }
    MoveCount count;
    // HasStore is asked once, before the first move; asked later, a settings.db just moved up
    // would make its own slot folders stay behind.
    Merge(from, dataDir, 0, HasStore(dataDir), count);
    std::error_code ec;
    if (hadLock && olderLock.held()) fs::remove(olderLockFile, ec);
    else if (hadLock) Stay(olderLockFile, "not a lock file this game can take (" + why + ")", count);
    fs::remove(from, ec);  // only when empty
    Log::Info("data directory: moved " + std::to_string(count.moved) + " entries up from " + from.string() +
              (count.stayed ? ", " + std::to_string(count.stayed) + " stayed there (see above)" : std::string()));
    return count.moved;
}

} // namespace pf
