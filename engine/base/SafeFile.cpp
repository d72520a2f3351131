/*
 * Reads files whole under a size limit and replaces them through a temporary file beside the
 * target. Reading opens without blocking, confirms a regular file on the descriptor itself, then
 * copies chunks. Writing runs kindOf(), createTemporary(), writeAll() and commitTemporary() in
 * that order; a caller that streams its data makes the two temporary-file calls itself and closes
 * the descriptor between them. Errno values become Status results, and the durability switch, the
 * one state shared between calls, decides whether data and directory entries are synced.
 */
#include "engine/base/SafeFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace kv {
namespace {

std::atomic<bool> g_durable{true};

// Gives "saves" for "saves/a.dat", "." for a bare "a.dat" and "/" for "/a.dat", so appending a
// slash and a name still makes a usable path.
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void setErr(int* err, int value) {
    if (err) *err = value;
}

SafeFile::Status statusOfErrno(int e) {
    switch (e) {
    case ENOENT: return SafeFile::Status::Missing;
    case EACCES:
    case EPERM: return SafeFile::Status::Denied;
    // With O_NOFOLLOW, open() reports a symbolic link as ELOOP; ENXIO comes from opening a socket.
    case ELOOP:
    case EISDIR:
    case ENXIO: return SafeFile::Status::NotRegular;
    default: return SafeFile::Status::Failed;
    }
}

bool syncDescriptor(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Makes a rename in `directory` durable; some file systems cannot sync a directory, and the
// rename itself is atomic there anyway.
void syncDirectory(const std::string& directory) {
    if (!g_durable) return;
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    syncDescriptor(fd);
    ::close(fd);
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken: 10 bytes with 4
// written leaves 6 at data + 4.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for the caller, which reads errno
            // after a failure.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void SafeFile::setDurable(bool durable) { g_durable = durable; }
bool SafeFile::isDurable() { return g_durable; }

SafeFile::Kind SafeFile::kindOf(const std::string& path, int* err) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        setErr(err, errno);
        // ENOTDIR means a parent in the path is not a directory, so nothing can exist under the
        // name.
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Inaccessible;
    }
    if (S_ISREG(st.st_mode)) return Kind::Regular;
    if (S_ISDIR(st.st_mode)) return Kind::Directory;
    return Kind::Other;
}

int SafeFile::openForReading(const std::string& path, Status& status, int* err, Links links) {
    // O_NONBLOCK keeps a FIFO from blocking the open; it is dropped again for a regular file.
    const int follow = links == Links::Followed ? 0 : O_NOFOLLOW;
    int fd = ::open(path.c_str(), O_RDONLY | follow | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setErr(err, errno);
        status = statusOfErrno(errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        setErr(err, e);
        status = statusOfErrno(e);
        return -1;
    }
    // A directory opens fine with O_RDONLY, and so does a FIFO; this check on the open descriptor
    // turns them away, whatever happens to the name afterwards.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        setErr(err, EINVAL);
        status = Status::NotRegular;
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    status = Status::Ok;
    return fd;
}

SafeFile::Status SafeFile::readFile(const std::string& path, std::string& out, size_t maxBytes, int* err, Links links) {
    out.clear();
    Status status;
    int fd = openForReading(path, status, err, links);
    if (fd < 0) return status;
    struct stat st;
    // Turns an oversized file away before reading; a file of exactly maxBytes passes.
    if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return Status::TooLarge;
    }
    // The size may change while reading; the limit holds whatever the file does.
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            setErr(err, errno);
            ::close(fd);
            out.clear();
            return Status::Failed;
        }
        if (n == 0) break;
        // Checked before appending, so out never grows past maxBytes: with a limit of 100 and 90
        // bytes held, a chunk of 11 gives TooLarge and an empty out.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return Status::TooLarge;
        }
        out.append(chunk.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    return Status::Ok;
}

bool SafeFile::isTemporaryName(const std::string& name) {
    return name.size() > 1 && name[0] == '.' && name.find(".part-") != std::string::npos;
}

int SafeFile::createTemporary(const std::string& path, std::string& tempPath, int* err) {
    tempPath.clear();
    if (path.empty()) {
        setErr(err, EINVAL);
        return -1;
    }
    // The temporary name starts with '.' and carries ".part-", so no reader mistakes it for a
    // file of its own; it lives beside the target so the rename is atomic. mkostemp creates it
    // exclusively (O_EXCL) with mode 0600.
    std::string pattern = directoryOf(path) + "/." + baseNameOf(path) + ".part-XXXXXX";
    // mkostemp() overwrites the X's in place, so it needs a writable, null-terminated copy; for
    // "saves/a.dat" the pattern is "saves/.a.dat.part-XXXXXX".
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        setErr(err, errno);
        return -1;
    }
    tempPath = name.data();
    return fd;
}

SafeFile::Status SafeFile::commitTemporary(const std::string& tempPath, const std::string& path, int* err) {
    // Each failure exit below goes through here, so the temporary file is removed. The errno is
    // passed as an argument, taken before unlink() can change it.
    auto fail = [&](Status status, int e) {
        ::unlink(tempPath.c_str());
        setErr(err, e);
        return status;
    };
    if (g_durable) {
        // The caller's descriptor is closed already, so the file is reopened for the sync. This
        // has to precede the rename, or a crash could leave the new name pointing at data that
        // never reached the device.
        int fd = ::open(tempPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return fail(Status::Failed, errno);
        bool synced = syncDescriptor(fd);
        int e = errno;
        ::close(fd);
        if (!synced) return fail(Status::Failed, e);
    }
    // A link, FIFO or directory under the name stays as it is.
    int e = 0;
    Kind kind = kindOf(path, &e);
    if (kind == Kind::Directory || kind == Kind::Other) return fail(Status::NotRegular, EEXIST);
    if (kind == Kind::Inaccessible) return fail(statusOfErrno(e), e);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        e = errno;
        Status status = statusOfErrno(e);
        // Missing tells a reader that there is no file; here ENOENT means the temporary file or a
        // directory is gone, so it is reported as Failed.
        return fail(status == Status::Missing ? Status::Failed : status, e);
    }
    syncDirectory(directoryOf(path));
    return Status::Ok;
}

SafeFile::Status SafeFile::writeFile(const std::string& path, const void* data, size_t size, int* err) {
    int e = 0;
    Kind kind = kindOf(path, &e);
    if (kind == Kind::Directory || kind == Kind::Other) {
        setErr(err, EEXIST);
        return Status::NotRegular;
    }
    if (kind == Kind::Inaccessible) {
        setErr(err, e);
        return statusOfErrno(e);
    }
    std::string temp;
    int fd = createTemporary(path, temp, &e);
    if (fd < 0) {
        setErr(err, e);
        Status status = statusOfErrno(e);
        return status == Status::Missing ? Status::Failed : status;
    }
    bool ok = writeAll(fd, static_cast<const char*>(data), size);
    if (!ok) e = errno;
    // close() runs whether or not the write worked, and it can report a delayed write error; the
    // first error is the one kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        setErr(err, e);
        return Status::Failed;
    }
    return commitTemporary(temp, path, err);
}

bool SafeFile::renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        syncDirectory(directoryOf(to));
        return true;
    }
    // EINVAL and ENOSYS mean the file system or kernel lacks this flag, so the link() way is
    // tried; other errors, such as EEXIST, are final.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // Without renameat2: a hard link fails when the name is taken, then the old name goes.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    syncDirectory(directoryOf(to));
    return true;
}

bool SafeFile::removeRegular(const std::string& path) {
    if (kindOf(path) != Kind::Regular) return false;
    return ::unlink(path.c_str()) == 0;
}

const char* SafeFile::describe(Status status, int err) {
    switch (status) {
    case Status::Ok: return "ok";
    case Status::Missing: return "no such file";
    case Status::NotRegular: return "not a regular file";
    case Status::Denied: return "permission denied";
    case Status::TooLarge: return "file too large";
    case Status::Failed: break;
    }
    return err ? std::strerror(err) : "input/output error";
}

}  // namespace kv
