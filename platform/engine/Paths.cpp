#include "platform/engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/TextFile.h"

#ifndef CUBECLAW_SOURCE_ASSETS
#define CUBECLAW_SOURCE_ASSETS "assets"
#endif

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

std::string FindAssets() {
    if (const char* env = std::getenv("CUBECLAW_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets" / "resources", ec)) return (dir / "assets").string();
            if (dir == dir.root_path()) break;
        }
    }
    return CUBECLAW_SOURCE_ASSETS;
}
} // namespace

const std::string& Paths::DataDir() {
    PathState& s = State();
    if (s.dataDir.empty()) {
        const char* home = std::getenv("HOME");
        s.dataDir = std::string(home && *home ? home : ".") + "/.local/share/cubeclaw";
    }
    std::error_code ec;
    fs::create_directories(s.dataDir, ec);
    return s.dataDir;
}

void Paths::SetDataDir(const std::string& dir) { State().dataDir = dir; }

std::string Paths::Join(const std::string& dir, const std::string& name) {
    return (fs::path(dir) / name).string();
}

const std::string& Paths::AssetsDir() {
    PathState& s = State();
    if (s.assetsDir.empty()) s.assetsDir = FindAssets();
    return s.assetsDir;
}

void Paths::SetAssetsDir(const std::string& dir) { State().assetsDir = dir; }

std::string Resources::PathOf(const std::string& name) {
    return (fs::path(Paths::AssetsDir()) / "resources" / (name + ".txt")).string();
}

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
