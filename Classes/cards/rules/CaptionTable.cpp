/*
 * Turns caption text into a vector of captions plus a map from key to number, and answers lookups
 * from the two. The text comes from the compiled-in string or from a file, and both ways lead
 * through parse(), which splits a line into words, checks them and appends one caption. A caption
 * is accepted only when its number equals the count read so far, so a caption's number is also its
 * place in the vector and the lookups index it directly.
 */
#include "Classes/cards/rules/CaptionTable.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Classes/cards/rules/TextForms.h"

// The text of assets/captions.txt, compiled in by the build (CaptionsText.cpp.in).
extern const char kBuiltInCaptions[];

namespace {

const char* const kStyles[] = {"win", "prompt", "lose", "big"};

// Splits a line into words; a "double quoted" word keeps its blanks. False for a quote that is
// not closed.
bool splitWords(const std::string& line, std::vector<std::string>& out, std::vector<bool>& quoted) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            // There is no escape character: the next quote ends the word, so words cannot contain
            // a quote themselves.
            const std::size_t j = line.find('"', i + 1);
            if (j == std::string::npos) return false;
            out.push_back(line.substr(i + 1, j - i - 1));
            quoted.push_back(true);
            i = j + 1;
        } else {
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
            out.push_back(line.substr(i, j - i));
            quoted.push_back(false);
            i = j;
        }
    }
    return true;
}

bool knownStyle(const std::string& style) {
    for (const char* s : kStyles)
        if (style == s) return true;
    return false;
}

}  // namespace

const CaptionTable& CaptionTable::builtIn() {
    // The static is initialised once, even when several threads make the first call together;
    // later calls return the same table.
    static const CaptionTable table = [] {
        CaptionTable t;
        std::string error;
        if (!parse(kBuiltInCaptions, "assets/captions.txt", t, error)) {
            std::fprintf(stderr, "[captions] %s\n", error.c_str());
            std::abort();
        }
        return t;
    }();
    return table;
}

bool CaptionTable::parse(const std::string& text, const std::string& source, CaptionTable& out, std::string& error) {
    out = CaptionTable();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Captures by reference, so the message carries the line reached at the time of failure.
    // Emptying the table here means a caller never sees the captions read before the bad line.
    auto fail = [&](const std::string& why) {
        error = source + ":" + std::to_string(lineNo) + ": " + why;
        out = CaptionTable();
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> w;
        std::vector<bool> quoted;
        if (!splitWords(line, w, quoted)) return fail("unclosed quote");
        if (w.empty() || (!quoted[0] && w[0][0] == '#')) continue;
        // Only the last word may be quoted, and it must be: 3 some_key win "two words" splits into
        // four words, the last keeping its blank.
        if (w.size() != 4 || quoted[0] || quoted[1] || quoted[2] || !quoted[3])
            return fail("expected number key style \"words\"");
        Caption c;
        if (!TextForms::parseInt(w[0], c.number)) return fail("caption number \"" + w[0] + "\" is not a number");
        c.key = w[1];
        c.style = w[2];
        c.words = w[3];
        if (!knownStyle(c.style)) return fail("caption " + c.key + " has unknown style \"" + c.style + "\"");
        if (c.words.empty()) return fail("caption " + c.key + " has no words");
        if (out.m_byKey.count(c.key)) return fail("duplicate caption key " + c.key);
        // With two captions stored the next number must be 2: a 1 is reported as a duplicate, a 3
        // or a negative number as out of order.
        const int expected = static_cast<int>(out.m_captions.size());
        if (c.number != expected) {
            if (c.number >= 0 && c.number < expected)
                return fail("duplicate caption number " + w[0] + " (" + c.key + ")");
            return fail("caption " + c.key + " has number " + w[0] + ", expected " + std::to_string(expected));
        }
        // The key is copied into the map before the move below empties the caption.
        out.m_byKey[c.key] = c.number;
        out.m_captions.push_back(std::move(c));
    }
    if (out.m_captions.empty()) return fail("no caption");
    error.clear();
    return true;
}

bool CaptionTable::readFile(const std::string& path, CaptionTable& out, std::string& error) {
    // Binary mode keeps line ends as they are; splitWords skips a carriage return like a blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, out, error);
}

const Caption* CaptionTable::byKey(const std::string& key) const {
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : &m_captions[static_cast<std::size_t>(it->second)];
}

const Caption* CaptionTable::byNumber(int number) const {
    if (number < 0 || number >= static_cast<int>(m_captions.size())) return nullptr;
    return &m_captions[static_cast<std::size_t>(number)];
}

int CaptionTable::number(const std::string& key) const {
    const Caption* c = byKey(key);
    return c ? c->number : -1;
}
