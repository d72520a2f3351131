#pragma once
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
    Result acquire(const std::string& directory);
    /// Releases the lock (nothing when not held).
    void release();
    bool isHeld() const { return m_fd >= 0; }
    /// The reason of the last Failed result.
    const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};

}  // namespace kv
