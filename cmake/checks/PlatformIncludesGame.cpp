// Compiled with a platform library's include path only: the platform knows nothing
// of the game, so this include of a game header must not be found. The build's check
// test expects exactly that error. With CUBECLAW_CHECK_CONTROL it includes a platform
// header instead, which must compile, so the check cannot pass on a broken setup.
#ifdef CUBECLAW_CHECK_CONTROL
#include "platform/engine/Engine.h"
#else
#include "world/BlockKinds.h"
#endif

int main() { return 0; }
