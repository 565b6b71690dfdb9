// Placeholder entry point until the game's scenes exist.
#include <cstdio>

int main() {
    std::puts("cubeclaw");
    return 0;
}
