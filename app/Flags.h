#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <vector>

struct JitterFlag {
    unsigned long long seed = 0;
    float hitchShare = 0.0f;  // the share of frames that are long hitches, 0..1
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
    int benchFrames = 0;           // >0: run this many frames and print frame figures
    double soakSeconds = 0.0;      // >0: random play for this much simulated time, watching memory
    int width = 1280;
    int height = 720;
    bool help = false;

    // Parses argv; on a bad flag returns nothing and puts the reason in `error`.
    static std::optional<Flags> Parse(const std::vector<std::string>& args, std::string* error);
    static const char* Usage();
};
