#include "engine/base/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "engine/base/Settings.h"

namespace kv {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string joinDir(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() { resetSearchPaths(); }

void FileUtils::resetSearchPaths() {
    m_searchPaths.clear();
#ifdef KV_RESOURCES_DIR
    m_searchPaths.push_back(KV_RESOURCES_DIR);
#endif
    m_searchPaths.push_back("");
}

void FileUtils::addSearchPath(const std::string& dir) { m_searchPaths.push_back(dir); }

void FileUtils::addSearchPathFront(const std::string& dir) { m_searchPaths.insert(m_searchPaths.begin(), dir); }

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) { m_searchPaths = dirs; }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : "";
    for (const std::string& dir : m_searchPaths) {
        std::string candidate = joinDir(dir, filename);
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return "";
    std::ifstream in(full, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string s = getStringFromFile(filename);
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::string FileUtils::getWritablePath() const {
    std::string dir = Settings::shared().writableDir();
    createDirectories(dir);
    return dir;
}

std::string FileUtils::directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool FileUtils::createDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (!partial.empty()) ::mkdir(partial.c_str(), 0755);
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kv
