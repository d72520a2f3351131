/*
 * Keeps the settings in one map behind a mutex, filled in layers where a later write wins.
 * setDefaults() rebuilds the map from the built-in values, so it has to run before loadFile() and
 * applyOverride(), whose changes it would wipe. Both of those end in set(), which admits known
 * keys alone, and the directory getters add the closing slash on reading.
 */
#include "engine/base/Settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace kv {
namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// An empty directory becomes "./", so the result can take a file name directly.
std::string withSlash(std::string dir) {
    if (dir.empty()) dir = ".";
    if (dir.back() != '/') dir += '/';
    return dir;
}

// With HOME set to /home/u and no XDG_DATA_HOME, folder "demo" gives /home/u/.local/share/demo/;
// an empty variable counts as unset.
std::string defaultDataDir(const std::string& folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/" + folder + "/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/" + folder + "/";
    return "./" + folder + "-data/";
}

}  // namespace

Settings& Settings::shared() {
    static Settings settings;
    return settings;
}

Settings::Settings() { reset(); }

const std::vector<std::string>& Settings::knownKeys() {
    static const std::vector<std::string> keys = {"tracking_url",    "recommend_url", "more_games_url", "store_url",
                                                  "sibling_package", "package_id",    "app_id",         "app_version",
                                                  "data_dir",        "writable_dir"};
    return keys;
}

void Settings::setDefaults(const AppDefaults& defaults) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaults = defaults;
    resetLocked();
}

void Settings::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    resetLocked();
}

// The caller must hold m_mutex, which is not recursive; locking again here would deadlock.
void Settings::resetLocked() {
    m_values.clear();
    for (const std::string& key : knownKeys()) m_values[key] = "";
    for (const auto& [key, value] : m_defaults.settings)
        if (m_values.count(key)) m_values[key] = value;
#ifdef KV_VERSION
    const char* version = KV_VERSION;
#else
    const char* version = "1.0.0";
#endif
    // The test is on the game's own defaults, not on the value, so a default given as an empty
    // string is kept.
    if (!m_defaults.settings.count("app_version")) m_values["app_version"] = version;
    if (!m_defaults.settings.count("data_dir")) m_values["data_dir"] = defaultDataDir(m_defaults.dataFolder);
}

bool Settings::set(const std::string& key, const std::string& value) {
    const auto& keys = knownKeys();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[key] = value;
    return true;
}

bool Settings::applyOverride(const std::string& kv, std::string* error) {
    size_t eq = kv.find('=');
    if (eq == std::string::npos) {
        if (error) *error = "expected KEY=VALUE, got '" + kv + "'";
        return false;
    }
    // Splitting at the first '=' keeps later ones in the value: "app_id = a=b" sets app_id to
    // "a=b".
    std::string key = trim(kv.substr(0, eq));
    if (!set(key, trim(kv.substr(eq + 1)))) {
        if (error) *error = "unknown setting '" + key + "'";
        return false;
    }
    return true;
}

bool Settings::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "[settings] cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::string error;
        // A bad line is reported and the loop goes on, so the result is true even when lines were
        // skipped.
        if (!applyOverride(t, &error))
            std::fprintf(stderr, "[settings] %s:%d: %s (ignored)\n", path.c_str(), number, error.c_str());
    }
    return true;
}

std::string Settings::get(const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

std::string Settings::dataDir() const { return withSlash(get("data_dir")); }

std::string Settings::writableDir() const {
    // An empty writable_dir falls back to the data directory, so downloads land there until a
    // value is set.
    std::string w = get("writable_dir");
    return w.empty() ? dataDir() : withSlash(w);
}

}  // namespace kv
