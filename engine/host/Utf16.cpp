/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, working on explicit lengths so
 * that a zero unit is ordinary data. Each direction decodes a sequence into a 32-bit code point,
 * checks it, and hands it to the append helper for the other encoding. Malformed input never stops
 * a conversion: U+FFFD goes out and reading resumes further on.
 */
#include "engine/host/Utf16.h"

namespace kv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Above U+FFFF the 20 bits left after subtracting 0x10000 are split into halves: U+1F600 leaves
// 0xF600, giving 0xD83D and 0xDE00. Callers must pass a valid, non-surrogate code point, since
// nothing is checked here.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Each continuation byte carries six bits, highest first: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // One unit per input byte is always enough, since even a four-byte sequence yields only two
    // units.
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        // Smallest code point that needs this sequence length; a lower result means an over-long
        // form.
        char32_t least;
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            out += static_cast<char16_t>(kReplacement);  // continuation byte or 0xF8..0xFF
            ++i;
            continue;
        }
        size_t j = i + 1;
        int got = 0;
        // Stops at the first byte that is not a continuation, so E2 82 41 gives one U+FFFD and
        // then a normal 'A'.
        while (got < extra && j < n && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
            ++j;
            ++got;
        }
        if (got < extra) {
            // Cut short: one replacement for the lead byte and the continuation bytes it had.
            out += static_cast<char16_t>(kReplacement);
            i = j;
            continue;
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Over-long, out of range or an encoded surrogate: one replacement for the lead
            // byte; the bytes after it are read again on their own (as stray continuations).
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        appendUtf16(out, cp);
        i = j;
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* units, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t u = units[i];
        // The bound on i + 1 comes first, so a high surrogate in the last unit is never paired
        // with memory past the end.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacement;
        }
        appendUtf8(out, u);
    }
    return out;
}

}  // namespace kv
