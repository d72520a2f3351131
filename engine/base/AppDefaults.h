#pragma once
// What the engine needs to know about the game it runs (names, window title, setting values), handed over once.
#include <map>
#include <string>

namespace kv {

/// What the engine needs to know about the game it runs, handed over by the game once: the
/// program name of its usage and error lines, its window title, the name of its data folder
/// and the built-in values of its settings.
struct AppDefaults {
    std::string programName = "app";
    std::string windowTitle = "app";
    /// Folder under $XDG_DATA_HOME (or ~/.local/share) that holds the data by default.
    std::string dataFolder = "app";
    /// Built-in values of settings keys (see Settings); keys not named here start empty.
    std::map<std::string, std::string> settings;
};

}  // namespace kv
