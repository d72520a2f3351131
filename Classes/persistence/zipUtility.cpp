#include "Classes/persistence/zipUtility.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include "engine/base/Clock.h"

namespace {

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

// Flushes a file's data (or a directory's entries) to the storage device.
bool syncPath(const std::string& path, bool directory) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
    if (fd < 0) return false;
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // Some file systems cannot sync a directory; the rename itself is still atomic there.
    bool ok = rc == 0 || (directory && (errno == EINVAL || errno == EROFS));
    ::close(fd);
    return ok;
}

// An entry name is safe to extract when it stays inside the destination directory.
bool isSafeEntryName(const char* name) {
    if (!name || !*name || name[0] == '/') return false;
    std::string s(name);
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string::npos) end = s.size();
        std::string part = s.substr(start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return s.back() != '/';
}

zip_fileinfo entryInfoForNow() {
    zip_fileinfo info;
    std::memset(&info, 0, sizeof info);
    time_t now = kv::Clock::now();
    struct tm local;
    std::memset(&local, 0, sizeof local);
    localtime_r(&now, &local);
    int year = local.tm_year + 1900;
    // Zip entry dates cover 1980 to 2107 only.
    if (year < 1980) year = 1980;
    if (year > 2107) year = 2107;
    info.tmz_date.tm_year = static_cast<uInt>(year);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    return info;
}

} // namespace

zipUtility::zipUtility() = default;

zipUtility::~zipUtility() {
    if (writer) {
        zipClose(static_cast<zipFile>(writer), nullptr);
        writer = nullptr;
        discardPendingArchive();
    }
    if (reader) {
        unzClose(static_cast<unzFile>(reader));
        reader = nullptr;
    }
}

void zipUtility::discardPendingArchive() {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    tempPath.clear();
    targetPath.clear();
    writeFailed = false;
}

bool zipUtility::createZipFile(const char* path, const char* pw) {
    if (pw) password = pw;
    if (!path || !*path || writer) return false;
    targetPath = path;
    // The temporary name starts with '.' and carries ".part-", so no reader mistakes it for
    // an archive of its own; it lives in the target's directory so the rename is atomic.
    std::string pattern = directoryOf(targetPath) + "/." + baseNameOf(targetPath) + ".part-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        targetPath.clear();
        return false;
    }
    ::close(fd);
    tempPath = name.data();
    writer = zipOpen64(tempPath.c_str(), APPEND_STATUS_CREATE);
    if (!writer) {
        discardPendingArchive();
        return false;
    }
    writeFailed = false;
    return true;
}

bool zipUtility::addFileToZipWithMemory(const void* data, unsigned long length, const char* entryName) {
    if (!writer) return false;
    if (!entryName || (!data && length > 0)) {
        writeFailed = true;
        return false;
    }
    zipFile zf = static_cast<zipFile>(writer);
    zip_fileinfo info = entryInfoForNow();
    // The traditional encryption header needs the CRC before any data is written.
    uLong crc = crc32(0L, Z_NULL, 0);
    if (length > 0) crc = crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(length));
    const char* pw = password.empty() ? nullptr : password.c_str();
    int err = zipOpenNewFileInZip3_64(zf, entryName, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                      MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, pw, pw ? crc : 0, 0);
    if (err != ZIP_OK) {
        writeFailed = true;
        return false;
    }
    err = zipWriteInFileInZip(zf, data, static_cast<unsigned>(length));
    int closeErr = zipCloseFileInZip(zf);
    if (err != ZIP_OK || closeErr != ZIP_OK) {
        writeFailed = true;
        return false;
    }
    return true;
}

bool zipUtility::addFileToZip(const char* sourcePath, const char* entryName) {
    if (!writer) return false;
    FILE* file = sourcePath ? std::fopen(sourcePath, "rb") : nullptr;
    if (!file) {
        std::printf("[zip] error in oping %s for reading\n", sourcePath ? sourcePath : "(null)");
        writeFailed = true;
        return false;
    }
    long size = fsize(file);
    std::fclose(file);
    if (size < 0) {
        writeFailed = true;
        return false;
    }
    std::vector<unsigned char> content(static_cast<size_t>(size) + 1);
    unsigned long crc = 0;
    if (getFileCrc(sourcePath, content.data(), static_cast<unsigned long>(size), &crc) != 0) {
        writeFailed = true;
        return false;
    }
    return addFileToZipWithMemory(content.data(), static_cast<unsigned long>(size), entryName);
}

bool zipUtility::closeZipFile() {
    password.clear();
    if (!writer) return false;
    int err = zipClose(static_cast<zipFile>(writer), nullptr);
    writer = nullptr;
    bool ok = err == ZIP_OK && !writeFailed && syncPath(tempPath, false) &&
              ::rename(tempPath.c_str(), targetPath.c_str()) == 0;
    if (!ok) {
        discardPendingArchive();
        return false;
    }
    std::string directory = directoryOf(targetPath);
    tempPath.clear();
    targetPath.clear();
    // Makes the new name durable; the archive itself is complete either way.
    syncPath(directory, true);
    return true;
}

bool zipUtility::unzipOpenFile(const char* path, const char* pw) {
    if (pw) password = pw;
    if (!path || reader) return false;
    unzFile uf = unzOpen64(path);
    if (!uf) return false;
    reader = uf;
    unz_global_info64 global;
    if (unzGetGlobalInfo64(uf, &global) == UNZ_OK)
        std::printf("[zip] %ld entries in the zip file\n", static_cast<long>(global.number_entry));
    return true;
}

bool zipUtility::unzipFileToMemory(unsigned char** buffer, unsigned long* size) {
    if (!reader || !buffer || !size) return false;
    unzFile uf = static_cast<unzFile>(reader);
    if (unzGoToFirstFile(uf) != UNZ_OK) {
        std::printf("[zip] error uncompress zip file\n");
        return false;
    }
    unsigned char* kept = nullptr;
    unsigned long keptSize = 0;
    int step;
    do {
        int err = password.empty() ? unzOpenCurrentFile(uf) : unzOpenCurrentFilePassword(uf, password.c_str());
        if (err != UNZ_OK) {
            std::printf("[zip] error unzip fail file\n");
            std::free(kept);
            return false;
        }
        unz_file_info64 info;
        char name[256];
        if (unzGetCurrentFileInfo64(uf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            std::printf("[zip] Error occurs while getting file info\n");
            unzCloseCurrentFile(uf);
            std::free(kept);
            return false;
        }
        // A size beyond any document the game writes means a damaged or hostile header.
        bool ok = info.uncompressed_size <= kMaxEntrySize;
        unsigned long length = ok ? static_cast<unsigned long>(info.uncompressed_size) : 0;
        unsigned char* data = ok ? static_cast<unsigned char*>(std::malloc(length + 1)) : nullptr;
        unsigned long got = 0;
        ok = ok && data;
        while (ok && got < length) {
            int n = unzReadCurrentFile(uf, data + got, static_cast<unsigned>(length - got));
            if (n <= 0) ok = false;
            else got += static_cast<unsigned long>(n);
        }
        // Closing after the whole entry was read verifies its CRC.
        int closeErr = unzCloseCurrentFile(uf);
        if (!ok || closeErr != UNZ_OK) {
            std::printf("[zip] Failed to reading zip file\n");
            std::free(data);
            std::free(kept);
            return false;
        }
        data[length] = 0;
        std::free(kept);
        kept = data;
        keptSize = length;
        step = unzGoToNextFile(uf);
    } while (step == UNZ_OK);
    if (step != UNZ_END_OF_LIST_OF_FILE) {
        std::printf("[zip] error uncompress zip file\n");
        std::free(kept);
        return false;
    }
    *buffer = kept;
    *size = keptSize;
    return true;
}

bool zipUtility::unzipFile(const char* destinationPath, bool /*flag*/) {
    if (!reader || !destinationPath) return false;
    unzFile uf = static_cast<unzFile>(reader);
    std::string directory = directoryOf(destinationPath);
    if (unzGoToFirstFile(uf) != UNZ_OK) {
        std::printf("[zip] error uncompress zip file: %s\n", destinationPath);
        return false;
    }
    int step;
    do {
        int err = password.empty() ? unzOpenCurrentFile(uf) : unzOpenCurrentFilePassword(uf, password.c_str());
        if (err != UNZ_OK) {
            std::printf("[zip] error unzip fail file: %s\n", destinationPath);
            return false;
        }
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(uf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            std::printf("[zip] Error occurs while getting file info\n");
            unzCloseCurrentFile(uf);
            return false;
        }
        if (!isSafeEntryName(name)) {
            std::printf("[zip] error unzip fail file: %s\n", destinationPath);
            unzCloseCurrentFile(uf);
            return false;
        }
        std::string fullPath = directory + "/" + name;
        std::printf("[zip] fullpath : %s\n", fullPath.c_str());
        FILE* out = std::fopen(fullPath.c_str(), "wb");
        bool ok = out != nullptr;
        unsigned char block[4096];
        while (ok) {
            int n = unzReadCurrentFile(uf, block, sizeof block);
            if (n < 0) ok = false;
            if (n <= 0) break;
            if (std::fwrite(block, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) ok = false;
        }
        if (out && std::fclose(out) != 0) ok = false;
        if (unzCloseCurrentFile(uf) != UNZ_OK) ok = false;
        if (!ok) {
            std::printf("[zip] Failed to reading zip file\n");
            return false;
        }
        step = unzGoToNextFile(uf);
    } while (step == UNZ_OK);
    return step == UNZ_END_OF_LIST_OF_FILE;
}

bool zipUtility::unzipCloseFile() {
    password.clear();
    if (!reader) return true;
    int err = unzClose(static_cast<unzFile>(reader));
    reader = nullptr;
    return err == UNZ_OK;
}

int getFileCrc(const char* path, void* buf, unsigned long size_buf, unsigned long* crcOut) {
    unsigned long crc = crc32(0L, Z_NULL, 0);
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    int err = 0;
    if (!file) {
        std::printf("[zip] error in reading %s\n", path ? path : "(null)");
        err = -1;
    } else {
        size_t n;
        do {
            n = std::fread(buf, 1, size_buf, file);
            if (n < size_buf && std::ferror(file)) {
                std::printf("[zip] error in reading %s\n", path);
                err = -1;
            }
            if (n > 0) crc = crc32(crc, static_cast<const Bytef*>(buf), static_cast<uInt>(n));
        } while (err == 0 && n > 0 && size_buf > 0);
        std::fclose(file);
    }
    if (crcOut) *crcOut = crc;
    std::printf("[zip] file %s crc %lx\n", path ? path : "(null)", crc);
    return err;
}

long fsize(FILE* file) {
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
    return size;
}
