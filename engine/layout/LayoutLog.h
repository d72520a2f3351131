#pragma once
// Where the layout reader and the binding helpers write their diagnostics.
#include <string>
#include <vector>

namespace kv {

/// Where the layout reader and the binding helpers write their diagnostics: each line goes to
/// standard error and is kept (the last 200) so tests can read what was reported.
class LayoutLog {
public:
    /// Writes one line (the "[layout] " tag is added).
    static void report(const std::string& message);
    /// The lines kept so far, oldest first.
    static std::vector<std::string> lines();
    static void clear();
    /// True when a kept line contains `text`.
    static bool contains(const std::string& text);
};

}  // namespace kv
