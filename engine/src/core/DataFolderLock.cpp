#include "engine/core/DataFolderLock.h"

#include "engine/content/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {
// Temporaries of writes that a killed game never finished; with the lock held no one else
// is writing, so none of them is in use.
void RemoveLeftTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsReplaceTemporary(it->path().filename().string()) && it->is_regular_file(ec))
            fs::remove(it->path(), ec);
}
} // namespace

DataFolderLock::Result DataFolderLock::Acquire(const fs::path& folder) {
    Result result;
    // A lock on the folder's own descriptor: there is no lock file to be deleted or replaced.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = std::strerror(errno);
        return result;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        result.inUse = errno == EWOULDBLOCK;
        result.reason = result.inUse ? "in use by another running game" : std::strerror(errno);
        ::close(fd);
        return result;
    }
    RemoveLeftTemporaries(folder);
    result.lock = DataFolderLock(fd);
    return result;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : _fd(other._fd) {
    other._fd = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd); // closing the last descriptor drops the lock
}

} // namespace Engine
