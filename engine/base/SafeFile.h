#pragma once
// The one way the game opens and writes files in its data and writable directories, safe against planted names.
#include <cstddef>
#include <string>

namespace kv {

/// The one way the game opens and writes files in its data and writable directories, where
/// anything may have been planted under a name it uses: only regular files are read (a symbolic
/// link is never followed, a FIFO or device never blocks the caller), and a file is only ever
/// written whole, through a temporary file created exclusively with mode 0600 beside it, flushed
/// to the device and renamed over the name, which is never a symbolic link, FIFO or directory.
/// Safe from any thread (no shared state but the durability switch).
class SafeFile {
public:
    /// What a path names, examined without following a symbolic link at its last component.
    enum class Kind { Missing, Regular, Directory, Other, Inaccessible };

    /// Why a read or write did not succeed.
    enum class Status {
        Ok,
        Missing,     // nothing under the name
        NotRegular,  // a symbolic link, FIFO, socket, device or directory
        Denied,      // permission denied
        TooLarge,    // bigger than the caller's limit
        Failed,      // any other error (I/O, disk full, ...)
    };

    /// What `path` names. `err` (optional) receives errno for Inaccessible.
    static Kind kindOf(const std::string& path, int* err = nullptr);

    /// Whether a symbolic link as the last component is followed: never in the game's own
    /// directories; a file the user names on the command line may be a link.
    enum class Links { NotFollowed, Followed };

    /// Opens an existing regular file for reading (O_NOFOLLOW, O_NONBLOCK, then fstat) and
    /// returns a blocking descriptor the caller closes, or -1 with the reason in `status`.
    static int openForReading(const std::string& path, Status& status, int* err = nullptr,
                              Links links = Links::NotFollowed);

    /// Reads the whole regular file at `path` into `out` when it holds at most `maxBytes`.
    static Status readFile(const std::string& path, std::string& out, size_t maxBytes, int* err = nullptr,
                           Links links = Links::NotFollowed);

    /// Replaces (or creates) `path` with `size` bytes of `data`, all or nothing: the old file
    /// stays whole until the new one is complete. Refuses (NotRegular) when the name is taken by
    /// anything but a regular file. `err` (optional) receives errno on failure.
    static Status writeFile(const std::string& path, const void* data, size_t size, int* err = nullptr);

    /// Starts a write that streams its data: creates an exclusive temporary file (mode 0600)
    /// beside `path` and returns its descriptor (-1 on failure), its name in `tempPath`.
    static int createTemporary(const std::string& path, std::string& tempPath, int* err = nullptr);
    /// Ends such a write: flushes `tempPath` to the device and renames it over `path` unless
    /// the name is taken by anything but a regular file; the temporary file is gone afterwards
    /// either way. The caller has closed the descriptor.
    static Status commitTemporary(const std::string& tempPath, const std::string& path, int* err = nullptr);

    /// Renames `from` to `to` only when `to` does not exist yet (never replaces anything).
    static bool renameNoReplace(const std::string& from, const std::string& to);

    /// Deletes `path` when it is a regular file; a link, FIFO or directory stays. True when
    /// something was deleted.
    static bool removeRegular(const std::string& path);

    /// True for a name that writeFile() uses for its temporary files (".<name>.part-XXXXXX").
    static bool isTemporaryName(const std::string& name);

    /// Whether written files and their directory entries are flushed to the storage device
    /// (true by default). Only throwaway runs (fuzzing) turn it off; renames stay atomic.
    static void setDurable(bool durable);
    static bool isDurable();

    /// A short text for a status ("not a regular file", "permission denied", ...).
    static const char* describe(Status status, int err = 0);
};

}  // namespace kv
