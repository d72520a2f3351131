#pragma once
// Small text helpers shared by the saved round and the read-outs.
#include <string>
#include <vector>

/// Text helpers shared by the saved round and the read-outs.
class TextForms {
public:
    /// Splits text at every separator, as a line reader whose line end is the separator would:
    /// two separators in a row give an empty piece, a separator at the very end gives no trailing
    /// empty piece, and empty text gives no pieces ("a__b_" -> "a", "", "b").
    static std::vector<std::string> componentByChar(const std::string& text, char separator);
    /// "mm:ss", or "h:mm:ss" when withHours is set or the time reaches an hour; each number has
    /// at least two digits and the hours are not wrapped at 24 (360000000 ms -> "100:00:00").
    static std::string convertTimeToString(int milliseconds, bool withHours);
    /// Parses a whole decimal number (optional leading '-', digits only); false otherwise.
    static bool parseInt(const std::string& text, int& out);
};
