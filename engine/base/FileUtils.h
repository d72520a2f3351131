#pragma once
// Finding and reading resource files.
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

/// Finds and reads resource files. Search paths are tried in order: by default the baked
/// resources folder found next to the program (see resourcesDirectory()) and then the current
/// directory. Absolute paths are used as they are. Main thread (reads are safe from any thread).
class FileUtils {
public:
    static FileUtils& shared();

    /// Appends a folder to the search paths ("" = current directory).
    void addSearchPath(const std::string& dir);
    /// Puts a folder in front of the search paths.
    void addSearchPathFront(const std::string& dir);
    /// Replaces the search paths.
    void setSearchPaths(const std::vector<std::string>& dirs);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    /// Back to the default search paths.
    void resetSearchPaths();

    /// The full path of the first existing match, "" when not found.
    std::string fullPathForFilename(const std::string& filename) const;
    /// True when the file can be found (through the search paths or as a path).
    bool isFileExist(const std::string& filename) const;
    /// True for a path starting with '/'.
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    /// The whole file as text ("" when it cannot be found or read).
    std::string getStringFromFile(const std::string& filename) const;
    /// The whole file as bytes (empty when it cannot be found or read).
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    /// The writable directory from Settings (writable_dir, else data_dir), created on demand,
    /// ending in '/'.
    std::string getWritablePath() const;
    /// The folder of a path, with a trailing '/' ("" for a bare name).
    static std::string directoryOf(const std::string& path);
    /// Creates a directory and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& dir);

    /// The folder of the file this code runs from, links resolved, ending in '/': the
    /// executable, or the shared library when the engine is linked into one (as for the Java
    /// host). "" when it cannot be told.
    static std::string moduleDirectory();
    /// The baked resources folder, found relative to moduleDirectory() and so wherever the
    /// game was installed or moved: the first existing folder of the build's list (the
    /// installed data folder, then the build tree's resources), ending in '/'. "" when none
    /// exists. Worked out once.
    static const std::string& resourcesDirectory();
    /// The folders resourcesDirectory() tries, in order (for messages).
    static std::vector<std::string> resourcesCandidates();

private:
    FileUtils();
    std::vector<std::string> m_searchPaths;
};

}  // namespace kv
