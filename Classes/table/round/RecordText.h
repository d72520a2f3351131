#pragma once
// The pieces of the one-line-per-record text forms of the hand lists (recent hands, mistakes):
// fields split and joined, cards checked, whole numbers read. Plain functions, no state.
#include <cstdlib>
#include <string>
#include <vector>

namespace record_text {

/// Splits at every `sep`; an empty text is one empty piece.
inline std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(sep, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

/// The cards joined by ','.
inline std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
}

/// A card text: rank then suit ("TS", "AH").
inline bool isCard(const std::string& c) {
    return c.size() == 2 && std::string("A23456789TJQK").find(c[0]) != std::string::npos &&
           std::string("HSCD").find(c[1]) != std::string::npos;
}

/// Five cards joined by ','; false (and `out` undefined) for anything else.
inline bool readCards(const std::string& text, std::vector<std::string>& out) {
    out = split(text, ',');
    if (out.size() != 5) return false;
    for (const std::string& c : out)
        if (!isCard(c)) return false;
    return true;
}

/// Five slots as '0'/'1' ("01001").
inline bool isSlots(const std::string& h) { return h.size() == 5 && h.find_first_not_of("01") == std::string::npos; }

/// A whole-text decimal number.
inline bool readLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace record_text
