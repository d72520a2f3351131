#include "engine/base/FileUtils.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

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

// Where the baked resources lie relative to the folder of the executable and to the folder of
// the shared library, ':'-separated, tried in order. The build sets both from its install
// layout (the data folder first, then the build tree's own resources folder); relative paths
// keep an installed copy working under any prefix and after the prefix is moved.
#ifndef KV_RESOURCES_FROM_PROGRAM
#define KV_RESOURCES_FROM_PROGRAM "../Resources"
#endif
#ifndef KV_RESOURCES_FROM_LIBRARY
#define KV_RESOURCES_FROM_LIBRARY "../Resources"
#endif

// Any object of this file: its address tells which loaded file the engine is part of.
const char g_anchor = 0;

// The file this code was loaded from, and whether it is a shared library. The loader's map
// names a shared library by the path it was opened with and the executable by "": that one is
// found through /proc/self/exe, which names the real file however the program was started.
std::string moduleFile(bool& isLibrary) {
    Dl_info info{};
    struct link_map* map = nullptr;
    if (::dladdr1(&g_anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0 && map && map->l_name &&
        map->l_name[0] != '\0') {
        isLibrary = true;
        return map->l_name;
    }
    isLibrary = false;
    return "/proc/self/exe";
}

std::string resolved(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() { resetSearchPaths(); }

void FileUtils::resetSearchPaths() {
    m_searchPaths.clear();
    if (!resourcesDirectory().empty()) m_searchPaths.push_back(resourcesDirectory());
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

std::string FileUtils::moduleDirectory() {
    bool isLibrary = false;
    const std::string file = resolved(moduleFile(isLibrary));
    return directoryOf(file);
}

std::vector<std::string> FileUtils::resourcesCandidates() {
    bool isLibrary = false;
    moduleFile(isLibrary);
    const std::string dir = moduleDirectory();
    std::vector<std::string> found;
    if (dir.empty()) return found;
    const std::string list = isLibrary ? KV_RESOURCES_FROM_LIBRARY : KV_RESOURCES_FROM_PROGRAM;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string relative = list.substr(start, end - start);
        if (!relative.empty()) found.push_back(dir + relative);
        start = end + 1;
    }
    return found;
}

const std::string& FileUtils::resourcesDirectory() {
    static const std::string dir = [] {
        for (const std::string& candidate : resourcesCandidates()) {
            if (!isDirectory(candidate)) continue;
            const std::string real = resolved(candidate);
            if (!real.empty()) return real.back() == '/' ? real : real + "/";
        }
        return std::string();
    }();
    return dir;
}

}  // namespace kv
