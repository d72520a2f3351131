#pragma once
// Everything the baker names for the game (resource keys, positions, sheets, files), written as the mapping
// files.
#include <map>
#include <mutex>
#include <string>
#include <vector>

/// Everything the baker names for the game: resource keys with their values, item positions,
/// sheets and their frames, loose files. Painters register into it from worker threads; the
/// main thread writes ResourcesMapping.plist, gameitemposition.plist and resource-manifest.txt.
class Catalog {
public:
    /// What a resource key names.
    enum class Kind { Frame, Picture, Sound, Sheet, Font };

    /// Maps `key` to `value` (a frame name of `sheet`, a file name, ...).
    void key(const std::string& key, const std::string& value, Kind kind, const std::string& sheet = "");
    /// A frame key whose value is key + ".png" in `sheet` (the common case).
    std::string frameKey(const std::string& key, const std::string& sheet);
    /// An item position in design coordinates (origin bottom-left).
    void position(const std::string& key, double x, double y);
    /// The position published under `key` as (x, y); false (and (0, 0)) when none is.
    bool positionOf(const std::string& key, double& x, double& y) const;
    /// A frame that exists in `sheet` (recorded for the manifest, keyed or not).
    void frame(const std::string& frame, const std::string& sheet);
    /// A file written into the output folder.
    void file(const std::string& name);

    /// The resource keys whose value is `value` (comma separated; empty when none).
    std::string keysFor(const std::string& value) const;
    /// Writes the two property lists and the manifest into `dir`.
    bool write(const std::string& dir) const;

private:
    struct Entry {
        std::string value;
        Kind kind;
        std::string sheet;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_keys;
    std::map<std::string, std::string> m_positions;
    std::map<std::string, std::string> m_frames;
    std::vector<std::string> m_files;
};

/// The one catalog of a bake.
Catalog& catalog();
