/*
 * Builds and reads zip archives in a memory buffer, leaving the container format to minizip while
 * compression, encryption and CRC checks are done here. Writing runs from createZipFile through
 * the add methods to closeZipFile, the step that puts the archive on disk. Reading runs from
 * unzipOpenFile, which loads the whole file, through unzipFileToMemory or unzipFile to
 * unzipCloseFile. Both directions share the archive buffer and the password, so one object has
 * either a writer or a reader open, not both.
 */
#include "Classes/persistence/zipUtility.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include "Classes/persistence/ZipCrypto.h"
#include "engine/base/Clock.h"
#include "engine/base/SafeFile.h"

namespace {

// Seeks beyond any archive the reader takes in are refused (they come from hostile offsets).
const ZPOS64_T kMaxArchiveSeek = 2 * static_cast<ZPOS64_T>(zipUtility::kMaxArchiveSize);

// Gives "." for "a.zip", "/" for "/a.zip" and "/data" for "/data/a.zip".
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// minizip's file functions over an archive held in memory (the opaque pointer is the
// zipUtility::MemoryArchive); the file name minizip passes is ignored.
using Memory = zipUtility::MemoryArchive;

// The stream handed back is the archive itself, so there is a single read and write position per
// archive. Create mode drops earlier bytes; other modes keep them and just rewind.
voidpf ZCALLBACK memoryOpen(voidpf opaque, const void* /*filename*/, int mode) {
    Memory* m = static_cast<Memory*>(opaque);
    if (mode & ZLIB_FILEFUNC_MODE_CREATE) m->bytes.clear();
    m->position = 0;
    return m;
}

uLong ZCALLBACK memoryRead(voidpf /*opaque*/, voidpf stream, void* buf, uLong size) {
    Memory* m = static_cast<Memory*>(stream);
    // A seek may leave the position past the end; without this test the subtraction below would
    // wrap to a huge count.
    if (m->position >= m->bytes.size()) return 0;
    size_t n = std::min<size_t>(size, m->bytes.size() - m->position);
    std::memcpy(buf, m->bytes.data() + m->position, n);
    m->position += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK memoryWrite(voidpf /*opaque*/, voidpf stream, const void* buf, uLong size) {
    Memory* m = static_cast<Memory*>(stream);
    // Writing after a seek past the end fills the gap with zero bytes, as a file would.
    if (m->position > m->bytes.size()) m->bytes.resize(m->position, '\0');
    // Bytes under the write are replaced and the rest is appended. With 10 bytes held and 5
    // written at position 8, the overlap is 2 and the archive grows to 13.
    size_t overlap = std::min<size_t>(size, m->bytes.size() - m->position);
    m->bytes.replace(m->position, overlap, static_cast<const char*>(buf), size);
    m->position += size;
    return size;
}

ZPOS64_T ZCALLBACK memoryTell(voidpf /*opaque*/, voidpf stream) { return static_cast<Memory*>(stream)->position; }

long ZCALLBACK memorySeek(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    Memory* m = static_cast<Memory*>(stream);
    ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                    : origin == ZLIB_FILEFUNC_SEEK_CUR ? m->position
                                                       : m->bytes.size();
    // The offset is tested alone first so that a huge value cannot wrap the 64-bit sum back under
    // the limit. A position past the end but within the limit is accepted.
    if (offset > kMaxArchiveSeek || base + offset > kMaxArchiveSeek) return -1;
    m->position = static_cast<size_t>(base + offset);
    return 0;
}

// Leaves the bytes in place: closeZipFile still has to write them out after minizip has closed the
// stream.
int ZCALLBACK memoryClose(voidpf /*opaque*/, voidpf /*stream*/) { return 0; }
int ZCALLBACK memoryError(voidpf /*opaque*/, voidpf /*stream*/) { return 0; }

// The table carries a bare pointer to the archive, so that object must stay where it is until the
// minizip handle is closed.
zlib_filefunc64_def memoryFunctions(Memory* m) {
    zlib_filefunc64_def f;
    f.zopen64_file = memoryOpen;
    f.zread_file = memoryRead;
    f.zwrite_file = memoryWrite;
    f.ztell64_file = memoryTell;
    f.zseek64_file = memorySeek;
    f.zclose_file = memoryClose;
    f.zerror_file = memoryError;
    f.opaque = m;
    return f;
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
        // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
        if (part == "..") return false;
        start = end + 1;
    }
    // A trailing slash marks a directory entry, which has no file content to write.
    return s.back() != '/';
}

// Deflates `data` as a raw stream (no zlib wrapper) after `reserve` leading bytes left free.
bool deflateRaw(const uint8_t* data, unsigned long length, size_t reserve, std::vector<uint8_t>& out) {
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // The negative window size asks zlib for a raw stream without its own header and checksum,
    // which is the form zip entries hold.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // The buffer is sized by deflateBound so that one deflate call with Z_FINISH can complete. The
    // reserved front lets the encryption header and the data go out as one block.
    out.assign(reserve + deflateBound(&stream, length) + 16, 0);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = out.data() + reserve;
    stream.avail_out = static_cast<uInt>(out.size() - reserve);
    int rc = deflate(&stream, Z_FINISH);
    // total_out counts compressed bytes only, so the reserved front is added back.
    out.resize(reserve + stream.total_out);
    deflateEnd(&stream);
    return rc == Z_STREAM_END;
}

// Inflates a raw deflate stream that must give exactly `length` bytes.
bool inflateRaw(const uint8_t* data, size_t size, size_t length, std::vector<uint8_t>& out) {
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    out.assign(length, 0);
    uint8_t spare;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    // An empty vector may have a null data pointer, which inflate rejects even when no output is
    // due. With avail_out at 0 nothing is written to the spare byte.
    stream.next_out = length ? out.data() : &spare;
    stream.avail_out = static_cast<uInt>(length);
    int rc = inflate(&stream, Z_FINISH);
    // Both tests are needed: a stream that holds more than `length` bytes never reaches its end,
    // and one that holds fewer ends with a smaller total_out.
    bool ok = rc == Z_STREAM_END && stream.total_out == length;
    inflateEnd(&stream);
    return ok;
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
    // Both structures count months from 0, so no shift is needed, unlike the year, which struct tm
    // counts from 1900.
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    return info;
}

}  // namespace

zipUtility::zipUtility() = default;

void zipUtility::setDurableWrites(bool durable) { kv::SafeFile::setDurable(durable); }

// A writer still open here was never finished by closeZipFile. zipClose only releases minizip's
// handle and completes the in-memory copy, which is then dropped, so the target file is not
// touched.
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
    archive = MemoryArchive();
    targetPath.clear();
    writeFailed = false;
}

bool zipUtility::createZipFile(const char* path, const char* pw) {
    // A null `pw` keeps the password already set, while an empty one makes the entries go in
    // unencrypted.
    if (pw) password = pw;
    if (!path || !*path || writer || reader) return false;
    targetPath = path;
    zlib_filefunc64_def functions = memoryFunctions(&archive);
    // The path serves only as a name here, since memoryOpen ignores it; the create mode makes
    // memoryOpen empty the buffer.
    writer = zipOpen2_64(targetPath.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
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
        // The failure is remembered, not just returned: closeZipFile then refuses to write the
        // archive, so an incomplete one does not replace the target even if the caller ignores
        // this result.
        writeFailed = true;
        return false;
    }
    zipFile zf = static_cast<zipFile>(writer);
    zip_fileinfo info = entryInfoForNow();
    // The CRC covers the plain data, before compression and encryption. An empty entry keeps the
    // start value 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    if (length > 0) crc = crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(length));

    // Deflate here (level 9, 15-bit window, memory level 8, default strategy) and hand the raw
    // stream to the archive writer, so that the encryption is the standard one.
    std::vector<uint8_t> body;
    const bool encrypted = !password.empty();
    if (!deflateRaw(static_cast<const uint8_t*>(data), length, encrypted ? ZipCrypto::kHeaderSize : 0, body)) {
        writeFailed = true;
        return false;
    }
    if (encrypted) {
        // The encryption header carries the CRC, so it is computed before any data is written.
        ZipCrypto crypto(password);
        // The header has to be made first and with the same object, because the data is encrypted
        // with the keys as the header left them.
        crypto.makeHeader(body.data(), static_cast<uint32_t>(crc));
        crypto.encrypt(body.data() + ZipCrypto::kHeaderSize, body.size() - ZipCrypto::kHeaderSize);
    }
    // Raw mode makes minizip store the body as it is. No password is passed, so minizip does not
    // encrypt a second time; the flag bit alone tells readers that the entry is encrypted.
    int err = zipOpenNewFileInZip4_64(zf, entryName, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1 /* raw */,
                                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0 /* made by */,
                                      encrypted ? 1 : 0 /* flags: encrypted */, 0 /* no zip64 */);
    if (err != ZIP_OK) {
        writeFailed = true;
        return false;
    }
    err = zipWriteInFileInZip(zf, body.data(), static_cast<unsigned>(body.size()));
    // In raw mode minizip sees only the finished body, so the plain length and CRC are supplied
    // here. For 100 bytes that deflate to 40, an encrypted body has 52 bytes and the length given
    // is 100. The entry is closed even after a failed write.
    int closeErr = zipCloseFileInZipRaw64(zf, length, crc);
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
    // The extra byte keeps the buffer non-empty for an empty file.
    std::vector<unsigned char> content(static_cast<size_t>(size) + 1);
    unsigned long crc = 0;
    // Used here to load the file: the buffer is as large as the file, so the first read takes
    // everything and the next one finds the end and leaves the content alone. The CRC it returns
    // is not used, as addFileToZipWithMemory computes its own.
    if (getFileCrc(sourcePath, content.data(), static_cast<unsigned long>(size), &crc) != 0) {
        writeFailed = true;
        return false;
    }
    return addFileToZipWithMemory(content.data(), static_cast<unsigned long>(size), entryName);
}

bool zipUtility::closeZipFile() {
    // Cleared even when no archive is open, so a later create with a null password does not
    // inherit this one.
    password.clear();
    lastErrno = 0;
    if (!writer) return false;
    int err = zipClose(static_cast<zipFile>(writer), nullptr);
    writer = nullptr;
    // zipClose appends the central directory to the buffer, so the bytes form a complete archive
    // only from here on.
    bool ok = err == ZIP_OK && !writeFailed;
    if (ok) {
        int e = 0;
        kv::SafeFile::Status status =
            kv::SafeFile::writeFile(targetPath, archive.bytes.data(), archive.bytes.size(), &e);
        if (status != kv::SafeFile::Status::Ok) {
            std::printf("[zip] cannot write %s: %s\n", targetPath.c_str(), kv::SafeFile::describe(status, e));
            lastErrno = e;
            ok = false;
        }
    }
    // The pending archive is dropped whether or not the write succeeded; after a failure the
    // caller has to build it again from createZipFile.
    discardPendingArchive();
    return ok;
}

bool zipUtility::unzipOpenFile(const char* path, const char* pw) {
    if (pw) password = pw;
    lastFailure = Failure::None;
    lastErrno = 0;
    if (!path || reader || writer) return false;
    int e = 0;
    // The whole file is loaded under a size limit, and minizip then works on that copy, so later
    // changes to the file do not affect the reading.
    kv::SafeFile::Status status = kv::SafeFile::readFile(path, archive.bytes, kMaxArchiveSize, &e);
    if (status != kv::SafeFile::Status::Ok) {
        lastErrno = e;
        // A file over the size limit counts as damaged, not as an I/O error.
        lastFailure = status == kv::SafeFile::Status::Missing      ? Failure::Missing
                      : status == kv::SafeFile::Status::NotRegular ? Failure::NotRegular
                      : status == kv::SafeFile::Status::Denied     ? Failure::Denied
                      : status == kv::SafeFile::Status::TooLarge   ? Failure::Damaged
                                                                   : Failure::OtherIO;
        archive = MemoryArchive();
        return false;
    }
    zlib_filefunc64_def functions = memoryFunctions(&archive);
    unzFile uf = unzOpen2_64(path, &functions);
    if (!uf) {
        lastFailure = Failure::Damaged;
        archive = MemoryArchive();
        return false;
    }
    reader = uf;
    unz_global_info64 global;
    // The entry count is only logged; failing to get it does not fail the open.
    if (unzGetGlobalInfo64(uf, &global) == UNZ_OK)
        std::printf("[zip] %ld entries in the zip file\n", static_cast<long>(global.number_entry));
    return true;
}

// Takes the current entry through fixed stages: header checks, raw read, decryption, inflation and
// CRC. `ok` falls to false at the first failed stage and the later ones are skipped. `out` is
// meaningful only with kEntryOk, since a failed inflate or CRC check may leave bytes in it.
int zipUtility::readCurrentEntry(std::vector<uint8_t>& out, std::string& name) {
    unzFile uf = static_cast<unzFile>(reader);
    int method = 0, level = 0;
    // Raw access: decryption, inflation and the CRC check are done here.
    if (unzOpenCurrentFile3(uf, &method, &level, 1, nullptr) != UNZ_OK) return kEntryOpenFailed;
    unz_file_info64 info;
    char buf[1024];
    if (unzGetCurrentFileInfo64(uf, &info, buf, sizeof buf, nullptr, 0, nullptr, 0) != UNZ_OK) {
        unzCloseCurrentFile(uf);
        return kEntryInfoFailed;
    }
    // minizip does not terminate a name that fills the buffer, so a longer one is cut to 1023
    // characters here.
    buf[sizeof buf - 1] = 0;
    name = buf;
    const bool encrypted = (info.flag & 1) != 0;
    // Sizes beyond any document the game writes mean a damaged or hostile header.
    bool ok = info.uncompressed_size <= kMaxEntrySize && info.compressed_size <= kMaxEntrySize &&
              (method == 0 || method == Z_DEFLATED);
    // A missing password is reported as a wrong one, but only when the header itself is plausible;
    // otherwise the entry counts as unreadable.
    bool wrongPassword = ok && encrypted && password.empty();
    if (wrongPassword) ok = false;
    std::vector<uint8_t> raw;
    if (ok) {
        raw.resize(static_cast<size_t>(info.compressed_size));
        size_t got = 0;
        while (ok && got < raw.size()) {
            int n = unzReadCurrentFile(uf, raw.data() + got, static_cast<unsigned>(raw.size() - got));
            // A read may return less than asked, hence the loop. Zero or an error before the
            // announced size is reached means the entry is cut short.
            if (n <= 0)
                ok = false;
            else
                got += static_cast<size_t>(n);
        }
    }
    // The result is ignored because minizip does not verify the CRC in raw mode; that is done at
    // the end of this method.
    unzCloseCurrentFile(uf);
    size_t offset = 0;
    if (ok && encrypted) {
        // An encrypted entry includes the 12-byte header in its compressed size, so fewer bytes
        // cannot be valid.
        ok = raw.size() >= ZipCrypto::kHeaderSize;
        if (ok) {
            ZipCrypto crypto(password);
            uint8_t check = crypto.readHeader(raw.data());
            // With a data descriptor the check byte is the high byte of the entry's DOS time.
            uint8_t expected =
                (info.flag & 8) ? static_cast<uint8_t>(info.dosDate >> 8) : static_cast<uint8_t>(info.crc >> 24);
            // With a CRC of 0xAABBCCDD and no data descriptor the expected byte is 0xAA. One byte
            // lets roughly 1 in 256 wrong passwords through; those fail later in inflation or the
            // CRC and come back as kEntryReadFailed, not as a wrong password.
            ok = check == expected;
            wrongPassword = !ok;
            crypto.decrypt(raw.data() + ZipCrypto::kHeaderSize, raw.size() - ZipCrypto::kHeaderSize);
            offset = ZipCrypto::kHeaderSize;
        }
    }
    if (ok) {
        const uint8_t* body = raw.data() + offset;
        size_t bodySize = raw.size() - offset;
        size_t length = static_cast<size_t>(info.uncompressed_size);
        if (method == 0) {
            // A stored entry is not compressed, so what remains after the encryption header must
            // match the plain size exactly.
            ok = bodySize == length;
            if (ok) out.assign(body, body + bodySize);
        } else {
            ok = inflateRaw(body, bodySize, length, out);
        }
    }
    if (ok) {
        uLong crc = crc32(0L, Z_NULL, 0);
        if (!out.empty()) crc = crc32(crc, out.data(), static_cast<uInt>(out.size()));
        ok = crc == info.crc;
    }
    if (ok) return kEntryOk;
    return wrongPassword ? kEntryWrongPassword : kEntryReadFailed;
}

// Hands over a malloc'd copy that the caller must release with free(). `buffer` and `size` are set
// only on success.
bool zipUtility::unzipFileToMemory(unsigned char** buffer, unsigned long* size) {
    if (!reader || !buffer || !size) return false;
    unzFile uf = static_cast<unzFile>(reader);
    if (unzGoToFirstFile(uf) != UNZ_OK) {
        lastFailure = Failure::Damaged;
        std::printf("[zip] error uncompress zip file\n");
        return false;
    }
    std::vector<uint8_t> data;
    std::string name;
    int rc = readCurrentEntry(data, name);
    if (rc != kEntryOk) {
        lastFailure = rc == kEntryWrongPassword ? Failure::WrongPassword : Failure::Damaged;
        std::printf(rc == kEntryOpenFailed   ? "[zip] error unzip fail file\n"
                    : rc == kEntryInfoFailed ? "[zip] Error occurs while getting file info\n"
                                             : "[zip] Failed to reading zip file\n");
        return false;
    }
    // The game writes one entry: an archive holding more (an entry appended to a save, say)
    // is not one of its saves, and no entry of it is taken for the state.
    const int step = unzGoToNextFile(uf);
    // Only the end of the list is accepted; a second entry and an error while stepping both reject
    // the archive.
    if (step != UNZ_END_OF_LIST_OF_FILE) {
        lastFailure = Failure::Damaged;
        std::printf(step == UNZ_OK ? "[zip] more than one entry in the zip file\n"
                                   : "[zip] error uncompress zip file\n");
        return false;
    }
    // The extra byte holds a terminating zero that `size` does not count, so text can be used as a
    // C string. It also keeps the request above zero for an empty entry.
    unsigned char* copy = static_cast<unsigned char*>(std::malloc(data.size() + 1));
    if (!copy) return false;
    if (!data.empty()) std::memcpy(copy, data.data(), data.size());
    copy[data.size()] = 0;
    *buffer = copy;
    *size = static_cast<unsigned long>(data.size());
    return true;
}

// Extracts every entry and stops at the first failure; files written before that stay on disk.
bool zipUtility::unzipFile(const char* destinationPath, bool /*flag*/) {
    if (!reader || !destinationPath) return false;
    unzFile uf = static_cast<unzFile>(reader);
    // Only the directory of the destination counts. For "/data/state.txt" an entry named "a.txt"
    // is written to "/data/a.txt".
    std::string directory = directoryOf(destinationPath);
    if (unzGoToFirstFile(uf) != UNZ_OK) {
        std::printf("[zip] error uncompress zip file: %s\n", destinationPath);
        return false;
    }
    int step;
    do {
        std::string name;
        std::vector<uint8_t> data;
        int rc = readCurrentEntry(data, name);
        if (rc == kEntryOpenFailed) {
            std::printf("[zip] error unzip fail file: %s\n", destinationPath);
            return false;
        }
        if (rc == kEntryInfoFailed) {
            std::printf("[zip] Error occurs while getting file info\n");
            return false;
        }
        if (rc != kEntryOk) {
            std::printf("[zip] Failed to reading zip file\n");
            return false;
        }
        // Checked before the path is built, so an entry with a refused name ends the extraction
        // without being written.
        if (!isSafeEntryName(name.c_str())) {
            std::printf("[zip] error unzip fail file: %s\n", destinationPath);
            return false;
        }
        std::string fullPath = directory + "/" + name;
        std::printf("[zip] fullpath : %s\n", fullPath.c_str());
        // Written whole, never through a link or into a FIFO planted under the entry's name.
        bool ok = kv::SafeFile::writeFile(fullPath, data.data(), data.size()) == kv::SafeFile::Status::Ok;
        if (!ok) {
            std::printf("[zip] Failed to reading zip file\n");
            return false;
        }
        step = unzGoToNextFile(uf);
    } while (step == UNZ_OK);
    // The loop also ends when stepping to the next entry fails, and that must not pass for a
    // complete extraction.
    return step == UNZ_END_OF_LIST_OF_FILE;
}

bool zipUtility::unzipCloseFile() {
    password.clear();
    // Closing with nothing open counts as success, so a repeated call does no harm.
    if (!reader) return true;
    int err = unzClose(static_cast<unzFile>(reader));
    reader = nullptr;
    // Released only after unzClose, because the minizip handle reads through a pointer to this
    // buffer.
    archive = MemoryArchive();
    return err == UNZ_OK;
}

// Reads the file in pieces of `size_buf` bytes, all into the start of `buf`. A 10-byte file with a
// 4-byte buffer takes reads of 4, 4, 2 and 0, so `buf` holds the complete file only when it is at
// least as large as the file. Returns 0 on success and -1 on failure.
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
            // A short read alone is just the end of the file; only ferror makes it a failure.
            if (n < size_buf && std::ferror(file)) {
                std::printf("[zip] error in reading %s\n", path);
                err = -1;
            }
            if (n > 0) crc = crc32(crc, static_cast<const Bytef*>(buf), static_cast<uInt>(n));
        } while (err == 0 && n > 0 && size_buf > 0);
        std::fclose(file);
    }
    // Set on failure too, where it covers just the bytes read before the error, so callers must
    // test the return value.
    if (crcOut) *crcOut = crc;
    std::printf("[zip] file %s crc %lx\n", path ? path : "(null)", crc);
    return err;
}

// Returns -1 when the size cannot be found. On success the position is back at the start of the
// file, wherever it was before.
long fsize(FILE* file) {
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
    return size;
}
