/*
 * Claims a directory by holding an flock on its ".lock" file through an open descriptor. acquire()
 * opens the file, checks that it is a regular one and tries the lock without waiting; m_fd is set
 * only when all of that succeeded, so it doubles as the held flag.
 */
#include "engine/platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kv {

DataDirLock::~DataDirLock() { release(); }

DataDirLock::Result DataDirLock::acquire(const std::string& directory) {
    // A lock already held is given up first, even if the new attempt then fails.
    release();
    m_error.clear();
    std::string path = directory;
    if (path.empty() || path.back() != '/') path += '/';
    path += ".lock";
    m_path = path;
    // Never through a link, never blocking on a FIFO; a lock file that cannot be written (a
    // read-only disk, another user's file readable by all) is locked read-only.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        const int first = errno;
        fd = ::open(path.c_str(), O_RDONLY | flags);
        // When the file is missing and may not be created, the second open only says that it does
        // not exist; the first error names the real cause.
        if (fd < 0 && errno == ENOENT) errno = first;
    }
    if (fd < 0) {
        const int err = errno;
        struct stat st;
        // Not every system reports a refused link as ELOOP, so the path itself is examined too.
        if (err == ELOOP || (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)))
            m_error = "is a symbolic link";
        else if (err == EISDIR)
            m_error = "is a directory";
        else if (err == ENXIO)
            m_error = "is a socket or device, not a regular file";
        else if (err == EACCES || err == EPERM)
            m_error = "cannot be opened: permission denied (it may belong to another user)";
        else
            m_error = std::string("cannot be opened: ") + std::strerror(err);
        return Result::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = S_ISFIFO(st.st_mode) ? "is a FIFO, not a regular file" : "is not a regular file";
        ::close(fd);
        return Result::Failed;
    }
    int rc;
    do {
        // The lock belongs to this open of the file, so a second DataDirLock in the same process
        // is turned away as well.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldByAnother;
        m_error = std::string("cannot be locked: ") + std::strerror(err);
        return Result::Failed;
    }
    m_fd = fd;
    return Result::Locked;
}

void DataDirLock::release() {
    if (m_fd < 0) return;
    ::close(m_fd);  // closing the last descriptor drops the lock
    // The file stays on disk: deleting it could let two processes lock different files under one
    // name.
    m_fd = -1;
}

}  // namespace kv
