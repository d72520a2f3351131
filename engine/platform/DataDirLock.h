#pragma once
// An advisory lock on the data directory, so that a second copy of the game cannot overwrite the saves.
#include <string>

namespace kv {

/// An advisory lock on a data directory, held for as long as the object lives (the kernel
/// drops it when the process ends, however it ends). Two copies of the game on one directory
/// would overwrite each other's saves; the second one is refused before it writes anything.
class DataDirLock {
public:
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    enum class Result { Locked, HeldByAnother, Failed };
    /// Takes the lock on `directory` (through its file ".lock", created 0600 when missing).
    /// Failed when ".lock" is anything but a regular file (a link, directory or FIFO is never
    /// used) or cannot be opened; a stale regular file from an earlier run is simply locked.
    Result acquire(const std::string& directory);
    /// Releases the lock (nothing when not held).
    void release();
    bool isHeld() const { return m_fd >= 0; }
    /// The reason of the last Failed result ("is a symbolic link", "cannot be opened: ...").
    const std::string& error() const { return m_error; }
    /// The lock file of the last acquire().
    const std::string& path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_error;
    std::string m_path;
};

}  // namespace kv
