/*
 * Makes a unique directory, points both directory settings at it, and on destruction restores the
 * saved values before deleting the tree.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <unistd.h>

#include "engine/base/Settings.h"

namespace kv {
namespace test {
namespace {
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }
}  // namespace

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kv-test-XXXXXX";
    // mkdtemp replaces the X characters in place, hence the writable buffer. On failure it returns
    // null and the path becomes "./", which the destructor must not delete.
    char* made = ::mkdtemp(&pattern[0]);
    m_path = made ? std::string(made) + "/" : std::string("./");
    Settings& s = Settings::shared();
    m_oldDataDir = s.get("data_dir");
    m_oldWritableDir = s.get("writable_dir");
    s.set("data_dir", m_path);
    s.set("writable_dir", m_path);
}

TempDir::~TempDir() {
    Settings& s = Settings::shared();
    s.set("data_dir", m_oldDataDir);
    s.set("writable_dir", m_oldWritableDir);
    // FTW_DEPTH visits contents before their directory, since remove() needs it empty; FTW_PHYS
    // removes symbolic links without following them.
    if (m_path.size() > 1 && m_path != "./") ::nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out << content);
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace test
}  // namespace kv
