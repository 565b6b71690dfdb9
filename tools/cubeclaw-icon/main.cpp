// cubeclaw-icon: paints the application icon with the menu pictures' art code and
// writes it at each size the desktop wants, for the install.
//
//   cubeclaw-icon OUTDIR    writes OUTDIR/cubeclaw-<size>.png for 32, 64, 128 and 256
//
// Exit 0 on success, 2 with one "cubeclaw-icon: error: ..." line on stderr.
#include <cstdio>
#include <string>

#include "art/MenuArt.h"
#include "platform/render/Image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "cubeclaw-icon: error: usage: cubeclaw-icon OUTDIR\n");
        return 2;
    }
    for (int size : {32, 64, 128, 256}) {
        const std::string path = std::string(argv[1]) + "/cubeclaw-" + std::to_string(size) + ".png";
        std::string err;
        if (!pf::SavePng(menu_art::MakeIconPicture(size), path, &err)) {
            std::fprintf(stderr, "cubeclaw-icon: error: %s\n", err.c_str());
            return 2;
        }
    }
    return 0;
}
