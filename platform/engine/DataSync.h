#pragma once
// The data folder outlives the run by itself on the desktop. In the browser it is a
// copy in memory over IndexedDB, and what was written reaches IndexedDB only when
// pushed: every save and settings write calls Flush, and a save is done only once
// the push that holds it has been stored.
#include <string>

namespace pf {

class DataSync {
public:
    enum class Store { Pending, Stored, Failed };

    // Starts pushing the data folder to lasting storage (in the background; a push
    // asked for while one runs follows it) and returns its ticket, which covers
    // every write made before the call. Where files last already, nothing to do.
    static int Flush();
    // Where the push of `ticket` stands. Always Stored where files last by themselves.
    static Store State(int ticket);
    // The browser's own words for the last push that failed; empty if none did.
    static std::string LastFailure();
};

} // namespace pf
