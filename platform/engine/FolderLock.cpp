/*
 * Take opens the lock file and asks for an exclusive flock without waiting; from then on fd_
 * stands for the lock, and -1 means none. A move hands the descriptor over and leaves -1 behind,
 * so two objects never close the same one. Release can run again without effect.
 */
#include "platform/engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace pf {

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the flock
    fd_ = -1;
}

FolderLock::Result FolderLock::Take(const std::string& folder, std::string* error) {
    Release();
    std::error_code ec;
    // The error is ignored here because a folder that could not be made shows up as a failed open
    // below.
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first, since close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            *error = "the folder " + folder + " is in use by another running game";
            return Result::InUse;
        }
        *error = "cannot lock " + path + ": " + std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

} // namespace pf
