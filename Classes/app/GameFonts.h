#pragma once
// The fonts the game draws its text with, each named by the key under which the resources
// publish its file name, so the file name has one home: the resource mapping.
#include <string>

/// A font by its resource key. It stands wherever a font file name is wanted and turns into
/// the file the resources map the key to ("" and one diagnostic line when they do not carry
/// it, which leaves the label empty).
class FontKey {
public:
    constexpr explicit FontKey(const char* key) : m_key(key) {}
    const char* key() const { return m_key; }
    /// The font's file name as the resources publish it.
    std::string file() const;
    operator std::string() const { return file(); }

private:
    const char* m_key;
};

namespace GameFonts {
/// The meters' digit face (credits, bet, win, timers).
inline constexpr FontKey kDigit{"font_digit"};
/// Plain text.
inline constexpr FontKey kText{"font_text"};
/// Titles, captions and buttons' words.
inline constexpr FontKey kTextBold{"font_text_bold"};
}  // namespace GameFonts
