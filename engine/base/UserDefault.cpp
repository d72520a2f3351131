/*
 * Keeps settings in a map that mirrors a text file of key=value lines. Reads and writes first go
 * through load(), which rereads the file only when its path has changed. Typed setters turn their
 * value into text and end in setStringForKey(), which rewrites the whole file; typed getters parse
 * the text that find() returns.
 */
#include "engine/base/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/SafeFile.h"
#include "engine/base/Settings.h"

namespace kv {
namespace {

// Values are stored one per line; backslash, newline and carriage return are escaped.
std::string escapeValue(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes escapeValue() in one left-to-right pass, so an escaped backslash followed by n stays a
// backslash and an n. An unknown escape yields its second character, and a lone backslash at the
// end is kept.
std::string unescapeValue(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

UserDefault& UserDefault::shared() {
    static UserDefault store;
    return store;
}

std::string UserDefault::filePath() const { return Settings::shared().dataDir() + "UserDefault.txt"; }

void UserDefault::load() {
    std::string path = filePath();
    if (path == m_loadedFrom) return;
    // Recorded before reading, so a path that fails is neither retried nor reported again on each
    // access.
    m_loadedFrom = path;
    m_values.clear();
    m_writable = true;
    std::string text;
    SafeFile::Status status = SafeFile::readFile(path, text, kMaxFileSize);
    if (status != SafeFile::Status::Ok && status != SafeFile::Status::Missing) {
        // Whatever sits under the name (a link, a FIFO, a file too large or not ours) stays
        // as it is: the store then lives in memory for this run.
        std::printf("[userdefault] %s: %s; settings are kept for this run only\n", path.c_str(),
                    SafeFile::describe(status));
        m_writable = false;
        return;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The first '=' splits the line, so a value may itself contain '='. Lines without one, or
        // with an empty key, are skipped.
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        m_values[line.substr(0, eq)] = unescapeValue(line.substr(eq + 1));
    }
}

// The pointer refers into the map and holds only until the entry is changed or a later load()
// clears the map. A null key is looked up as the empty key, which is never stored.
const std::string* UserDefault::find(const char* key) {
    load();
    auto it = m_values.find(key ? key : "");
    return it == m_values.end() ? nullptr : &it->second;
}

bool UserDefault::flush() {
    // Without this, a changed data directory would receive the values of the old one.
    load();
    std::string path = filePath();
    FileUtils::createDirectories(Settings::shared().dataDir());
    if (!m_writable) return false;
    std::string text;
    for (auto& kv : m_values) text += kv.first + '=' + escapeValue(kv.second) + '\n';
    int err = 0;
    SafeFile::Status status = SafeFile::writeFile(path, text.data(), text.size(), &err);
    if (status != SafeFile::Status::Ok) {
        std::printf("[userdefault] cannot write %s: %s\n", path.c_str(), SafeFile::describe(status, err));
        return false;
    }
    return true;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& def) {
    const std::string* v = find(key);
    return v ? *v : def;
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    // Keys are written unescaped, so '=' or a newline in one would break the line format.
    if (!key || !*key || std::string(key).find_first_of("=\n") != std::string::npos) {
        std::printf("[userdefault] invalid key\n");
        return;
    }
    // Must precede the assignment: if the path has changed, the load() inside flush() would clear
    // the new value.
    load();
    m_values[key] = value;
    flush();
}

// The default covers only a missing key; stored text that is not a number gives 0.
int UserDefault::getIntegerForKey(const char* key, int def) {
    const std::string* v = find(key);
    return v ? std::atoi(v->c_str()) : def;
}

void UserDefault::setIntegerForKey(const char* key, int value) { setStringForKey(key, std::to_string(value)); }

bool UserDefault::getBoolForKey(const char* key, bool def) {
    const std::string* v = find(key);
    return v ? *v == "true" : def;
}

void UserDefault::setBoolForKey(const char* key, bool value) { setStringForKey(key, value ? "true" : "false"); }

double UserDefault::getDoubleForKey(const char* key, double def) {
    const std::string* v = find(key);
    return v ? std::atof(v->c_str()) : def;
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    char buf[64];
    // Seventeen significant digits are enough for a double to read back unchanged.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    setStringForKey(key, buf);
}

}  // namespace kv
