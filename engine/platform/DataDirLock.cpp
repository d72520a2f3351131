#include "engine/platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kv {

DataDirLock::~DataDirLock() { release(); }

DataDirLock::Result DataDirLock::acquire(const std::string& directory) {
    release();
    std::string path = directory;
    if (path.empty() || path.back() != '/') path += '/';
    path += ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldByAnother;
        m_error = path + ": " + std::strerror(err);
        return Result::Failed;
    }
    m_fd = fd;
    return Result::Locked;
}

void DataDirLock::release() {
    if (m_fd < 0) return;
    ::close(m_fd);  // closing the last descriptor drops the lock
    m_fd = -1;
}

}  // namespace kv
