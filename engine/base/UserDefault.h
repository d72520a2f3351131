#pragma once
// The engine's small key-value user store in a text file.
#include <map>
#include <string>

namespace kv {

/// The engine's small key-value user store: one `key=value` text file ("UserDefault.txt") in the
/// Settings data directory. Every setter writes the file at once, so nothing is lost; the file is
/// re-read when the data directory changes (tests point it at temp folders). When the name holds
/// anything but a regular file the store lives in memory for the run. Main thread only.
class UserDefault {
public:
    static UserDefault& shared();

    std::string getStringForKey(const char* key, const std::string& def = "");
    void setStringForKey(const char* key, const std::string& value);
    int getIntegerForKey(const char* key, int def = 0);
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool def = false);
    void setBoolForKey(const char* key, bool value);
    double getDoubleForKey(const char* key, double def = 0);
    void setDoubleForKey(const char* key, double value);
    /// Writes the file (setters already do); false with a diagnostic when it cannot be written.
    bool flush();
    /// The file's full path.
    std::string filePath() const;

private:
    UserDefault() = default;
    void load();
    const std::string* find(const char* key);
    std::map<std::string, std::string> m_values;
    std::string m_loadedFrom;
    bool m_writable = true;  // false when the name holds something this store must not replace
    static constexpr size_t kMaxFileSize = 1024 * 1024;
};

}  // namespace kv
