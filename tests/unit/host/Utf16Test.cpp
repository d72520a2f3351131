#include <gtest/gtest.h>

#include "engine/host/Utf16.h"

using namespace kv;

TEST(Utf16, RoundTripsEveryPlaneAndEmbeddedNuls) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"plain ASCII", u"plain ASCII"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // NUL inside, not an end
        {std::string("\0", 1), std::u16string(u"\0", 1)},
        {"\xC3\xB6rd\xC3\xA9r&x=1", u"\u00F6rd\u00E9r&x=1"},              // two-byte forms
        {"\xE2\x82\xAC \xEF\xBF\xBF", u"\u20AC \uFFFF"},                  // three-byte forms, BMP edge
        {"\xF0\x9F\x98\x80", u"\U0001F600"},                              // emoji: a surrogate pair
        {"\xF0\x90\x80\x80|\xF4\x8F\xBF\xBF", u"\U00010000|\U0010FFFF"},  // first and last pair
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"\x80", u"\uFFFD"},                                // stray continuation byte
        {"a\xC3", u"a\uFFFD"},                              // cut short at the end
        {"\xE2\x82z", u"\uFFFDz"},                          // cut short before a plain byte
        {"\xC0\x80", u"\uFFFD\uFFFD"},                      // over-long NUL (the modified form)
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);

    const char16_t lone[] = {u'a', 0xD83D, u'b', 0xDE00};  // unpaired high, then unpaired low
    EXPECT_EQ(utf16ToUtf8(lone, 4), "a\xEF\xBF\xBD"
                                    "b\xEF\xBF\xBD");
    const char16_t reversed[] = {0xDE00, 0xD83D};  // a pair in the wrong order
    EXPECT_EQ(utf16ToUtf8(reversed, 2), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
