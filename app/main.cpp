// cubeclaw: the game.
#include <cstdio>
#include <string>
#include <vector>

#include "BuildVersion.h"
#include "app/Flags.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string err;
    auto flags = Flags::Parse(args, &err);
    // A parse failure exits with 2 and writes to stderr, keeping stdout for requested output.
    if (!flags) {
        std::fprintf(stderr, "cubeclaw: error: %s\n%s", err.c_str(), Flags::Usage());
        return 2;
    }
    // Tested before version, so giving both flags prints only the usage text.
    if (flags->help) {
        std::fputs(Flags::Usage(), stdout);
        return 0;
    }
    if (flags->version) {
        std::printf("cubeclaw %s\n", CUBECLAW_VERSION_TEXT);
        return 0;
    }
    GameApp app;
    return app.Run(*flags);
}
