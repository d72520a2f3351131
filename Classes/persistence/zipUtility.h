#pragma once
// Zip archives written and read through minizip, optionally password-protected: the data files' container.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

/// Writes and reads standard zip archives through minizip, optionally protected with the
/// traditional PKWARE password encryption (any zip tool that knows the password extracts them).
/// An instance is used once, either for writing or for reading, and then released.
///
/// Writing is all-or-nothing: createZipFile() builds the archive in memory, and closeZipFile()
/// writes it whole through kv::SafeFile (temporary file, flushed, renamed over the target) only
/// when every entry was written, so an interrupted or failed write never damages an existing
/// archive. Reading takes the whole archive into memory first, from a regular file only.
class zipUtility : public kv::Ref {
public:
    KV_CREATE_FUNC(zipUtility)
    zipUtility();
    ~zipUtility() override;
    bool init() { return true; }

    /// Starts a new archive that will replace `path`; keeps `password` when not null.
    /// True when the (temporary) archive was created.
    bool createZipFile(const char* path, const char* password);
    /// Adds one deflated entry (level 9) holding `length` bytes of `data`, encrypted when a
    /// password is set. False without a writer or when any step fails.
    bool addFileToZipWithMemory(const void* data, unsigned long length, const char* entryName);
    /// As addFileToZipWithMemory, with the whole content of the file at `sourcePath`.
    bool addFileToZip(const char* sourcePath, const char* entryName);
    /// Clears the password and finishes the archive (central directory, no comment); the target
    /// is replaced only when everything succeeded. True when a writer existed and was committed.
    bool closeZipFile();

    /// Opens `path` for reading; keeps `password` when not null. True when opened.
    bool unzipOpenFile(const char* path, const char* password);
    /// Extracts the one entry of the archive into a malloc'ed buffer the caller frees with
    /// free(). True when the archive holds exactly one entry and it was read and its CRC
    /// checked; an archive of several entries is damaged.
    bool unzipFileToMemory(unsigned char** buffer, unsigned long* size);
    /// Extracts every entry into the directory part of `destinationPath` (text before the last
    /// '/'), named by the entry; entries whose names would leave that directory are refused.
    /// The flag is ignored. True when every entry was extracted.
    bool unzipFile(const char* destinationPath, bool flag);
    /// Clears the password and closes the reader. True when there was no reader or it closed.
    bool unzipCloseFile();

    /// The password in use ("" means no encryption).
    const std::string& getPassword() const { return password; }

    /// Why the last open or extraction failed.
    enum class Failure {
        None,
        Missing,        // no file under the name
        NotRegular,     // a link, FIFO, directory or device
        Denied,         // the file cannot be opened (permissions)
        OtherIO,        // any other error opening or reading it
        WrongPassword,  // the archive is whole, but the password does not open its entry
        Damaged,        // not an archive, or an entry that does not inflate or check
    };
    Failure getLastFailure() const { return lastFailure; }
    /// errno of the last failed open, or of the last failed write of closeZipFile() (0 when the
    /// failure was not a system error).
    int getLastErrno() const { return lastErrno; }

    /// Whether committed archives are flushed to the storage device (true by default). Only
    /// throwaway runs (fuzzing) turn it off; the rename stays atomic either way.
    static void setDurableWrites(bool durable);

    /// Largest entry (uncompressed bytes) the reader accepts; bigger entries count as damaged.
    static const unsigned long kMaxEntrySize = 16ul * 1024 * 1024;
    /// Largest archive file the reader takes in; bigger files count as damaged.
    static const unsigned long kMaxArchiveSize = 4 * kMaxEntrySize;

    /// The bytes of an archive held in memory, with the position of minizip's reads and writes.
    struct MemoryArchive {
        std::string bytes;
        size_t position = 0;
    };

private:
    enum { kEntryOk, kEntryOpenFailed, kEntryInfoFailed, kEntryReadFailed, kEntryWrongPassword };
    void discardPendingArchive();
    /// Reads, decrypts, inflates and CRC-checks the current entry.
    int readCurrentEntry(std::vector<uint8_t>& out, std::string& name);

    void* writer = nullptr;  // zipFile
    void* reader = nullptr;  // unzFile
    std::string password;
    std::string targetPath;    // the archive being replaced
    MemoryArchive archive;     // the archive being written or read
    bool writeFailed = false;  // an entry failed: the archive must not be committed
    Failure lastFailure = Failure::None;
    int lastErrno = 0;
};

/// Reads the file at `path` into `buf` (at most `size_buf` bytes) and returns its CRC-32 in
/// `crcOut`. 0 on success, -1 when the file cannot be opened or read.
int getFileCrc(const char* path, void* buf, unsigned long size_buf, unsigned long* crcOut);
/// The size in bytes of an open file (seeks to its end and back to its start); -1 on failure.
long fsize(FILE* file);
