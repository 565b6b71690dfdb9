#pragma once
// Earlier builds kept their data one folder deeper, in <data folder>/cubeclaw (the
// organisation/application pair of SDL's per-user path). Moving it up keeps every
// save and setting a player already has.
#include <string>

namespace pf {

class LegacyDataDir {
public:
    // The older folder inside `dataDir`.
    static std::string PathIn(const std::string& dataDir);
    // Moves everything in the older folder up into `dataDir`, and removes it when it
    // is empty. When a name exists in both the move is not made at all (two
    // settings stores must never mix) and the older folder stays as it is. Returns
    // how many entries moved; each move and each refusal goes to the log.
    static int MoveUp(const std::string& dataDir);
};

} // namespace pf
