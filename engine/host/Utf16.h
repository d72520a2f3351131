#pragma once
// UTF-8 and UTF-16 conversion for strings that cross into a Java VM.
#include <cstddef>
#include <string>

namespace kv {

/// UTF-8 <-> UTF-16 for strings that cross into a Java VM. Java strings are UTF-16 and may hold
/// any code point, NUL included; both directions work on explicit lengths, so embedded NULs
/// survive. Malformed input becomes U+FFFD: one for a sequence cut short, one per byte of an
/// over-long form, an encoded surrogate or a stray byte, one per unpaired surrogate.

/// Decodes UTF-8 into UTF-16 (code points above U+FFFF as surrogate pairs).
std::u16string utf8ToUtf16(const std::string& text);
/// Encodes `length` UTF-16 units as UTF-8.
std::string utf16ToUtf8(const char16_t* units, size_t length);
inline std::string utf16ToUtf8(const std::u16string& text) { return utf16ToUtf8(text.data(), text.size()); }

}  // namespace kv
