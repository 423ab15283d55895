#pragma once
// One running game per data folder: an exclusive lock on the folder itself, held while the
// object lives. The system drops it when the process ends in any way (a kill included), so a
// game that died never keeps the next one out.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class DataFolderLock {
public:
    struct Result;
    // The lock, or why not: `inUse` when another process holds it.
    static Result Acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

struct DataFolderLock::Result {
    std::optional<DataFolderLock> lock;
    bool inUse = false;
    std::string reason; // without a lock
};

} // namespace Engine
