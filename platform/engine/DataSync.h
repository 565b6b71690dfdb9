#pragma once
// The data folder outlives the run by itself on the desktop. In the browser it is a
// copy in memory over IndexedDB, and what was written reaches IndexedDB only when
// pushed: every save and settings write calls Flush.
namespace pf {

class DataSync {
public:
    // Starts pushing the data folder to lasting storage (in the background; a push
    // asked for while one runs follows it). Does nothing where files last already.
    static void Flush();
};

} // namespace pf
