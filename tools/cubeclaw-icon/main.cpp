// cubeclaw-icon: paints the application icon with the menu pictures' art code and
// writes it at each size the desktop wants, for the install.
//
//   cubeclaw-icon OUTDIR            writes OUTDIR/cubeclaw-<size>.png for 32, 64, 128 and 256
//   cubeclaw-icon OUTDIR SIZE...    the same at the sizes given (the browser page's 192 and 512)
//
// Exit 0 on success, 2 with one "cubeclaw-icon: error: ..." line on stderr.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/MenuArt.h"
#include "platform/render/Image.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "cubeclaw-icon: error: usage: cubeclaw-icon OUTDIR [SIZE...]\n");
        return 2;
    }
    std::vector<int> sizes = {32, 64, 128, 256};
    if (argc > 2) sizes.clear();
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || size < 16 || size > 1024) {
            std::fprintf(stderr, "cubeclaw-icon: error: a size is a whole number of pixels from 16 to 1024, not \"%s\"\n",
                         argv[i]);
            return 2;
        }
        sizes.push_back(int(size));
    }
    for (int size : sizes) {
        const std::string path = std::string(argv[1]) + "/cubeclaw-" + std::to_string(size) + ".png";
        std::string err;
        if (!pf::SavePng(menu_art::MakeIconPicture(size), path, &err)) {
            std::fprintf(stderr, "cubeclaw-icon: error: %s\n", err.c_str());
            return 2;
        }
    }
    return 0;
}
