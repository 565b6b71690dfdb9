#pragma once
// Where the game keeps what lasts (saves, settings) and where it finds its packaged
// text resources.
#include <cstdint>
#include <optional>
#include <string>

namespace pf {

class Paths {
public:
    // The persistent data directory; created on first use. Set by --data-dir or by
    // the platform's per-user location at start-up.
    static const std::string& DataDir();
    static void SetDataDir(const std::string& dir);
    // Joins with the platform's separator.
    static std::string Join(const std::string& dir, const std::string& name);

    // The packaged assets folder: $CUBECLAW_ASSETS, else assets/ beside or above the
    // executable, else the source tree the build came from.
    static const std::string& AssetsDir();
    static void SetAssetsDir(const std::string& dir);
};

class Resources {
public:
    // The text resource `name` (assets/resources/<name>.txt), or nothing if it is
    // missing, is not a regular file or is bigger than kMaxTextBytes; then `error`
    // (if given) says which.
    static std::optional<std::string> LoadText(const std::string& name, std::string* error = nullptr);
    static std::string PathOf(const std::string& name);
    // Our resources are a few KiB; a file of many MiB is not one of them.
    static constexpr std::uintmax_t kMaxTextBytes = 1u << 20;
};

} // namespace pf
