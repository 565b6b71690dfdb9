#pragma once
// An exclusive lock on a folder, held as long as this object lives: flock on a lock
// file inside it. The kernel lets go of it when the process ends in any way, kill -9
// included, so a stale lock never keeps a folder shut.
#include <string>

namespace pf {

class FolderLock {
public:
    enum class Result {
        Held,    // ours now
        InUse,   // another process holds it
        Failed,  // no lock file could be opened (the folder cannot be written, say)
    };

    static constexpr const char* kFileName = "cubeclaw.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Makes the folder when it is missing. `error` says why for InUse and Failed.
    Result Take(const std::string& folder, std::string* error);
    bool held() const { return fd_ >= 0; }

private:
    void Release();
    int fd_ = -1;
};

} // namespace pf
