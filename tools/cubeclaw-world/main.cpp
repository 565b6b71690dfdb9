// cubeclaw-world: makes, inspects and rewrites world files with the game's own world
// code, in a scene built like the play scene's (block registry and world).
//
//   cubeclaw-world new [--no-trees] [--seed N] OUT   create a world, write it to OUT
//   cubeclaw-world stats FILE                        print its size and id counts
//   cubeclaw-world resave IN OUT                     read IN, write it to OUT
//   cubeclaw-world --help | --version
//
// Exit 0 on success; 2 with one "cubeclaw-world: error: ..." line on stderr for bad
// arguments or a file the game would refuse, leaving OUT as it was.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BuildVersion.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"
#include "world/ChunkFaceCount.h"
#include "world/G_MapData.h"
#include "world/G_World.h"
#include "world/WorldScene.h"

namespace {

constexpr int kBadInput = 2;
constexpr const char* kUsage = "usage: cubeclaw-world new [--no-trees] [--seed N] OUT | stats FILE | resave IN OUT";

int Fail(const std::string& what) {
    std::fprintf(stderr, "cubeclaw-world: error: %s\n", what.c_str());
    return kBadInput;
}

// The newest error the log took since `mark` lines: the reason an operation failed.
std::string ErrorSince(size_t mark) {
    const auto& lines = pf::Log::Lines();
    for (size_t i = lines.size(); i > mark; --i) {
        if (lines[i - 1].level == pf::LogLevel::Error) return lines[i - 1].text;
    }
    return "failed";
}

struct Command {
    std::string name;
    bool trees = true;
    std::optional<uint64_t> seed;
    std::vector<std::string> files;
};

std::optional<Command> Parse(int argc, char** argv, std::string* error) {
    if (argc < 2) {
        *error = kUsage;
        return std::nullopt;
    }
    Command c;
    c.name = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (c.name == "new" && arg == "--no-trees") {
            c.trees = false;
        } else if (c.name == "new" && arg == "--seed") {
            uint64_t seed = 0;
            const char* text = i + 1 < argc ? argv[i + 1] : "";
            const char* end = text + std::char_traits<char>::length(text);
            auto [stop, ec] = std::from_chars(text, end, seed);
            if (ec != std::errc() || stop != end || stop == text) {
                *error = std::string("--seed needs a whole number, not \"") + text + "\"";
                return std::nullopt;
            }
            c.seed = seed;
            ++i;
        } else if (arg.size() > 1 && arg[0] == '-') {
            *error = "unknown option " + arg + " for " + c.name + "; " + kUsage;
            return std::nullopt;
        } else {
            c.files.push_back(arg);
        }
    }
    size_t want = c.name == "new" || c.name == "stats" ? 1 : c.name == "resave" ? 2 : 0;
    if (want == 0) {
        *error = "unknown command \"" + c.name + "\"; " + kUsage;
        return std::nullopt;
    }
    if (c.files.size() != want) {
        *error = c.name + " takes " + std::to_string(want) + (want == 1 ? " file" : " files") + "; " + kUsage;
        return std::nullopt;
    }
    return c;
}

// Meshes every chunk of the loaded grid with the game's own mesher and prints the
// faces each shows, chunk indices x outer, then y, then z.
void PrintMeshStats(pf::Engine& engine, G_World& w) {
    const std::vector<int32_t> faces = ChunkFaceCount::Count(engine, w);
    long total = 0;
    size_t i = 0;
    for (int x = 0; x < w._chunks.sizeX; ++x)
        for (int y = 0; y < w._chunks.sizeY; ++y)
            for (int z = 0; z < w._chunks.sizeZ; ++z) {
                std::printf("chunk %d %d %d faces %d\n", x, y, z, int(faces[i]));
                total += faces[i++];
            }
    std::printf("total_faces %ld\n", total);
}

void PrintStats(const G_World& w) {
    std::printf("size %d %d %d\n", w._data.sizeX, w._data.sizeY, w._data.sizeZ);
    size_t counts[256] = {};
    for (uint8_t c : w._data.cells) ++counts[c];
    for (int id = 0; id < 256; ++id) {
        if (counts[id]) std::printf("id %d count %zu\n", id, counts[id]);
    }
}

int Run(const Command& c) {
    if (c.seed) pf::Random::Seed(*c.seed);
    WorldScene scene(c.trees);
    if (!scene.world) return Fail("the world scene has no world");
    G_World& w = *scene.world;

    size_t mark = pf::Log::Lines().size();
    if (c.name == "new") {
        if (!w.LoadSave(false, c.files[0])) return Fail(ErrorSince(mark));
        return 0;
    }
    if (!w.LoadSave(true, c.files[0])) return Fail(ErrorSince(mark));
    if (c.name == "stats") {
        PrintStats(w);
        PrintMeshStats(scene.engine, w);
        return 0;
    }
    mark = pf::Log::Lines().size();
    if (!w.LoadSave(false, c.files[1])) return Fail(ErrorSince(mark));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Log lines are kept, not echoed: the one error line is ours to print.
    pf::Log::SetEcho(false);
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::printf("%s\n", kUsage);
        return 0;
    }
    if (first == "--version") {
        std::printf("cubeclaw-world %s\n", CUBECLAW_VERSION_TEXT);
        return 0;
    }
    std::string error;
    std::optional<Command> command = Parse(argc, argv, &error);
    if (!command) return Fail(error);
    // A new world is stamped with the game's map part, so the tool needs the
    // resources as the game does.
    if (!pf::Paths::FindAssetsDir(&error)) return Fail(error);
    return Run(*command);
}
