#pragma once
// Where the game keeps what lasts (saves, settings) and where it finds its packaged
// text resources.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf {

class Paths {
public:
    // The persistent data directory; created on first use. Set by --data-dir or by
    // the platform's per-user location at start-up.
    static const std::string& DataDir();
    static void SetDataDir(const std::string& dir);
    // The per-user data folder by the XDG base directory convention:
    // $XDG_DATA_HOME/cubeclaw, else <home>/.local/share/cubeclaw; "" when there is no
    // home folder either (never one relative to the working folder).
    static std::string DefaultDataDir();
    // $HOME when it is an absolute path, else the user's home folder in the user
    // database, else "".
    static std::string HomeDir();
    // Joins with the platform's separator.
    static std::string Join(const std::string& dir, const std::string& name);

    // The packaged assets folder: the first of AssetsPlaces() that holds resources/,
    // or empty when none does.
    static const std::string& AssetsDir();
    static void SetAssetsDir(const std::string& dir);
    // Where the assets may be, in order: assets/ beside the executable (a build
    // folder), ../share/cubeclaw beside its folder (an installed game, wherever it
    // was moved), then $CUBECLAW_ASSETS. No source tree is ever among them.
    static std::vector<std::string> AssetsPlaces();
    // Settles the assets folder, or says in `error` every place it looked in.
    static bool FindAssetsDir(std::string* error);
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
