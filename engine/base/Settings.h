#pragma once
// The game's settings by key: the built-in values, a settings file, then command-line overrides.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/AppDefaults.h"

namespace kv {

/// The game's settings: the built-in values the game hands over (AppDefaults), then an optional
/// `key = value` file, then `--set KEY=VALUE` overrides. One process-wide instance, filled by the entry point
/// before the game starts; read-only afterwards. Safe to use from any thread at any time (a
/// host thread may ask for a setting while the game thread is still filling them in).
///
/// Keys: tracking_url, recommend_url, more_games_url, store_url, sibling_package,
/// package_id, app_id, app_version, data_dir, writable_dir. Empty network addresses mean
/// the feature stays quiet.
class Settings {
public:
    static Settings& shared();

    /// Takes the game's built-in values and data folder, then restores every key to them.
    void setDefaults(const AppDefaults& defaults);
    /// Restores every key to its built-in default.
    void reset();
    /// Reads a settings file; unknown keys and malformed lines are reported on stderr and
    /// skipped. Returns false when the file cannot be read.
    bool loadFile(const std::string& path);
    /// Sets one key from "KEY=VALUE"; returns false (with a reason in `error`) for an
    /// unknown key or a missing '='.
    bool applyOverride(const std::string& keyEqualsValue, std::string* error = nullptr);
    /// Sets a known key; returns false for an unknown one.
    bool set(const std::string& key, const std::string& value);
    /// The value of a key ("" for an unknown key).
    std::string get(const std::string& key) const;

    /// The data directory, always ending in '/'.
    std::string dataDir() const;
    /// The writable directory (downloads, caches), always ending in '/'.
    std::string writableDir() const;

    static const std::vector<std::string>& knownKeys();

private:
    Settings();
    void resetLocked();
    mutable std::mutex m_mutex;
    AppDefaults m_defaults;
    std::map<std::string, std::string> m_values;
};

}  // namespace kv
