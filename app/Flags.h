#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <vector>

struct JitterFlag {
    unsigned long long seed = 0;
    float hitchShare = 0.0f;  // the share of frames that are long hitches, 0..1
};

// `--join HOST:P --name NAME [--password W]`: play in a host's world.
struct JoinFlag {
    std::string host;
    unsigned short port = 0;
    std::string name;
    std::string password;
};

struct Flags {
    bool headless = false;
    bool touch = false;
    float fixedDt = 0.0f;          // 0: real frame clock
    std::optional<JitterFlag> jitter;  // uneven, seeded steps around fixedDt
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string scene;             // empty: the game's first scene
    std::string script;
    std::optional<JoinFlag> join;
    int benchFrames = 0;           // >0: run this many frames and print frame figures
    float view = 0.0f;             // >0: the view distance for this run, in place of the stored one
    double soakSeconds = 0.0;      // >0: random play for this much simulated time, watching memory
    int width = 1280;
    int height = 720;
    bool help = false;
    bool version = false;

    // What a frame benchmark runs with unless told otherwise.
    static constexpr unsigned long long kBenchSeed = 1;
    static constexpr float kBenchStep = 1.0f / 60.0f;

    // Parses argv; on a bad flag returns nothing and puts the reason in `error`.
    static std::optional<Flags> Parse(const std::vector<std::string>& args, std::string* error);
    static const char* Usage();
};
