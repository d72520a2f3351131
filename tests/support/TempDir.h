#pragma once
// A fresh temporary directory that the settings use as the data and writable directory for one test.
#include <string>

namespace kv {
namespace test {

/// A fresh temporary directory that Settings uses as data_dir and writable_dir while the
/// object lives; the old settings come back and the directory is deleted on destruction.
///   kv::test::TempDir dir;   // UserDefault, FileUtils::getWritablePath() etc. now point into it
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The directory, ending in '/'.
    const std::string& path() const { return m_path; }
    /// path() + name.
    std::string file(const std::string& name) const { return m_path + name; }
    /// Writes a file inside the directory (name may contain sub-folders that exist); true on success.
    bool write(const std::string& name, const std::string& content) const;
    /// Reads a file inside the directory ("" when missing).
    std::string read(const std::string& name) const;

private:
    std::string m_path;
    std::string m_oldDataDir, m_oldWritableDir;
};

}  // namespace test
}  // namespace kv
