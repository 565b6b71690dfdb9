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
    // Moves the older folder's entries up into `dataDir`, merging folders present in
    // both (logs/, screenshots/, a slot's folder) and never replacing a file already
    // there: such a file's older copy stays where it is. The settings store and the
    // slots it keeps the bookkeeping of go together: when `dataDir` has a store of its
    // own, the older store and its slots stay. The older folder's lock file is
    // dropped, unless an older game still holds it, when nothing moves. The older
    // folder goes once it is empty. Returns how many entries moved; what moved, what
    // stayed and why goes to the log. Call it with `dataDir` locked.
    static int MoveUp(const std::string& dataDir);
};

} // namespace pf
