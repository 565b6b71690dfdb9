/*
 * Settles two folders, one for data and one for packaged assets, and reads text resources from the
 * second. Both live in one shared state where an empty string means "not settled yet": the first
 * getter call that finds a value keeps it, and a setter replaces it. Resource loading goes through
 * the assets getter, so it can trigger the search itself. The filesystem queries take an error
 * code, so a failed one reads as "no" instead of throwing.
 */
#include "platform/engine/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/TextFile.h"

namespace fs = std::filesystem;

namespace pf {

namespace {
struct PathState {
    std::string dataDir;
    std::string assetsDir;
};
PathState& State() {
    static PathState s;
    return s;
}

// A place holds the assets when it has their resources/ folder.
bool HoldsAssets(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(fs::path(dir) / "resources", ec);
}

// An absolute path, or nothing: the XDG convention says to ignore relative ones.
std::string AbsoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v == '/' ? v : "";
}
} // namespace

const std::string& Paths::DataDir() {
    PathState& s = State();
    // The default is worked out once, but the folder is created again on each call, so one deleted
    // during the run comes back. A failed creation is not reported here: the path is returned all
    // the same.
    if (s.dataDir.empty()) s.dataDir = DefaultDataDir();
    std::error_code ec;
    fs::create_directories(s.dataDir, ec);
    return s.dataDir;
}

void Paths::SetDataDir(const std::string& dir) { State().dataDir = dir; }

std::string Paths::HomeDir() {
    if (std::string home = AbsoluteEnv("HOME"); !home.empty()) return home;
    // No usable HOME (a service, `env -i`): the user database still knows.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and then leaves found null, so both
    // are checked. pw_dir points into buffer; the returned string copies it before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return "";
}

std::string Paths::DefaultDataDir() {
    std::string base = AbsoluteEnv("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = HomeDir();
        if (home.empty()) return "";
        base = home + "/.local/share";
    }
    return (fs::path(base) / "cubeclaw").string();
}

std::string Paths::Join(const std::string& dir, const std::string& name) {
    // An absolute name replaces dir: joining "/a" and "/b" gives "/b".
    return (fs::path(dir) / name).string();
}

const std::string& Paths::AssetsDir() {
    PathState& s = State();
    // Only a successful search is kept; while nothing is found, the next call looks again.
    if (s.assetsDir.empty()) {
        for (const std::string& place : AssetsPlaces()) {
            if (HoldsAssets(place)) {
                s.assetsDir = place;
                break;
            }
        }
    }
    return s.assetsDir;
}

std::vector<std::string> Paths::AssetsPlaces() {
    std::vector<std::string> places;
#ifdef __EMSCRIPTEN__
    places.push_back("/assets");  // the page preloads them there (web/WebApp.cmake)
#endif
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) {
        places.push_back((exe.parent_path() / "assets").string());
        // An executable at /opt/game/bin/x gives /opt/game/bin/assets and then
        // /opt/game/share/cubeclaw. The ".." is folded as text, without touching the disk.
        places.push_back((exe.parent_path() / ".." / "share" / "cubeclaw").lexically_normal().string());
    }
    if (const char* env = std::getenv("CUBECLAW_ASSETS"); env && *env) places.push_back(env);
    return places;
}

bool Paths::FindAssetsDir(std::string* error) {
    // Checked again here because a folder given to SetAssetsDir is returned by AssetsDir untested.
    // `error` must not be null.
    if (HoldsAssets(AssetsDir())) return true;
    std::string tried;
    for (const std::string& place : AssetsPlaces()) tried += "\n  " + place;
    const char* env = std::getenv("CUBECLAW_ASSETS");
    if (!env || !*env) tried += "\n  $CUBECLAW_ASSETS (not set)";
    *error = "no resource folder (one holding resources/) in any of:" + tried;
    return false;
}

void Paths::SetAssetsDir(const std::string& dir) { State().assetsDir = dir; }

std::string Resources::PathOf(const std::string& name) {
    return (fs::path(Paths::AssetsDir()) / "resources" / (name + ".txt")).string();
}

// A refused name is also logged, while a failed read is told only through `error`. The ".." test
// is a plain search, so "a..b" is refused too.
std::optional<std::string> Resources::LoadText(const std::string& name, std::string* error) {
    std::string why;
    // Resource names are ours, never a player's, but a path in a name would still
    // read outside the resources: refuse it.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log::Error("text resource name refused: " + name);
        why = "is not a resource name";
    } else if (std::string text; ReadTextFile(PathOf(name), kMaxTextBytes, &text, &why)) {
        return text;
    }
    if (error) *error = why;
    return std::nullopt;
}

} // namespace pf
