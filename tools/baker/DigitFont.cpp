/*
 * Moves the outlines of 1 to 9 sideways in a TrueType font held in a string, so that the middle of
 * their boxes falls on that of the 0. The table directory gives the offsets, the character map
 * turns each digit into a glyph index, and the loca table turns that into a place in glyf. A shift
 * rewrites the first x step, the box's xMin and xMax and the left side bearing in place, so no
 * table changes size or position.
 */
#include "tools/baker/DigitFont.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// Big-endian view of the caller's string, so writes land in the font itself. The accessors index
// without a check; has() must be asked first for the range.
struct Bytes {
    std::string& s;
    bool has(size_t at, size_t n) const { return at + n <= s.size(); }
    unsigned u16(size_t at) const { return (uint8_t(s[at]) << 8) | uint8_t(s[at + 1]); }
    // The cast restores the sign: 0xFFF6 reads as -10.
    int s16(size_t at) const { return int16_t(u16(at)); }
    uint32_t u32(size_t at) const { return (uint32_t(u16(at)) << 16) | u16(at + 2); }
    void put16(size_t at, int v) {
        s[at] = char((v >> 8) & 0xff);
        s[at + 1] = char(v & 0xff);
    }
};

// Glyph index of a character through the (3, 1) format 4 character map; 0 when absent.
unsigned glyphOf(const Bytes& b, size_t cmap, unsigned ch) {
    if (!b.has(cmap, 4)) return 0;
    const unsigned tables = b.u16(cmap + 2);
    for (unsigned i = 0; i < tables; ++i) {
        const size_t rec = cmap + 4 + 8 * i;
        if (!b.has(rec, 8) || b.u16(rec) != 3 || b.u16(rec + 2) != 1) continue;
        const size_t sub = cmap + b.u32(rec + 4);
        if (!b.has(sub, 14) || b.u16(sub) != 4) continue;
        // The header stores twice the segment count. Four parallel arrays follow; the extra 2
        // bytes in `starts` skip the padding word after the end codes.
        const unsigned segs = b.u16(sub + 6) / 2;
        const size_t ends = sub + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs,
                     ranges = deltas + 2 * segs;
        if (!b.has(ranges, 2 * segs)) return 0;
        for (unsigned k = 0; k < segs; ++k) {
            if (ch > b.u16(ends + 2 * k) || ch < b.u16(starts + 2 * k)) continue;
            const unsigned delta = b.u16(deltas + 2 * k), range = b.u16(ranges + 2 * k);
            // The delta wraps at 65536: '0' (48) with delta 65507 gives glyph 19.
            if (range == 0) return (ch + delta) & 0xffff;
            // The range offset counts bytes from its own slot in the array, not from the table's
            // start.
            const size_t at = ranges + 2 * k + range + 2 * (ch - b.u16(starts + 2 * k));
            if (!b.has(at, 2)) return 0;
            const unsigned g = b.u16(at);
            return g ? (g + delta) & 0xffff : 0;
        }
    }
    return 0;
}

}  // namespace

int DigitFont::centreDigits(std::string& bytes) {
    Bytes b{bytes};
    if (!b.has(0, 12)) return 0;
    std::map<std::string, size_t> table;
    const unsigned count = b.u16(4);
    for (unsigned i = 0; i < count; ++i) {
        const size_t rec = 12 + 16 * i;
        if (!b.has(rec, 16)) return 0;
        table[bytes.substr(rec, 4)] = b.u32(rec + 8);
    }
    for (const char* need : {"head", "cmap", "loca", "glyf", "hhea", "hmtx"})
        if (!table.count(need)) return 0;
    const size_t head = table["head"], loca = table["loca"], glyf = table["glyf"], hmtx = table["hmtx"];
    if (!b.has(head, 54) || !b.has(table["hhea"], 36)) return 0;
    // Short loca entries hold half the byte offset, hence the doubling in glyphAt.
    const bool longLoca = b.s16(head + 50) != 0;
    // Glyphs below this count have 4-byte entries in hmtx (advance, bearing); later ones have a
    // 2-byte bearing only.
    const unsigned metrics = b.u16(table["hhea"] + 34);
    auto glyphAt = [&](unsigned g) -> size_t {
        const size_t at = longLoca ? b.u32(loca + 4 * g) : size_t(b.u16(loca + 2 * g)) * 2;
        return glyf + at;
    };
    const unsigned zero = glyphOf(b, table["cmap"], '0');
    if (!zero || !b.has(glyphAt(zero), 10)) return 0;
    const int centre = (b.s16(glyphAt(zero) + 2) + b.s16(glyphAt(zero) + 6)) / 2;
    int moved = 0;
    for (unsigned ch = '1'; ch <= '9'; ++ch) {
        const unsigned g = glyphOf(b, table["cmap"], ch);
        if (!g) continue;
        const size_t at = glyphAt(g);
        if (!b.has(at, 12) || b.s16(at) <= 0) continue;  // empty or composite: left alone
        const int xMin = b.s16(at + 2), xMax = b.s16(at + 6);
        const int dx = centre - (xMin + xMax) / 2;
        // With the 0 centred on 300, a "1" from 400 to 500 gets dx -150; 150 * 50 exceeds 101, so
        // it moves to 250 … 350.
        if (std::abs(dx) * 50 < (xMax - xMin + 1)) continue;  // centred already (within 2 %)
        // Points are stored as steps from the previous one, so moving the first point moves all;
        // it can be moved in place only when its step is a full 16-bit value.
        const unsigned contours = unsigned(b.s16(at));
        const size_t lengthAt = at + 10 + 2 * contours;
        if (!b.has(lengthAt, 2)) continue;
        // The hinting instructions lie between their length word and the flags.
        const size_t flags = lengthAt + 2 + b.u16(lengthAt);
        if (!b.has(flags, 1)) continue;
        const unsigned first = uint8_t(bytes[flags]);
        if (first & 0x12) continue;  // short or repeated step
        // The last contour's end point is the highest point index, so one more is the count.
        const unsigned points = b.u16(at + 10 + 2 * (contours - 1)) + 1;
        size_t p = flags;
        // The x steps start right after the flags, whose length is known only by walking them: a
        // flag with repeat 3 stands for four points.
        for (unsigned n = 0; n < points;) {
            if (!b.has(p, 1)) return moved;
            const unsigned f = uint8_t(bytes[p++]);
            unsigned repeat = 0;
            if (f & 0x08) {
                if (!b.has(p, 1)) return moved;
                repeat = uint8_t(bytes[p++]);
            }
            n += 1 + repeat;
        }
        if (!b.has(p, 2)) continue;
        const int x = b.s16(p) + dx;
        if (x < -32768 || x > 32767) continue;
        b.put16(p, x);
        b.put16(at + 2, xMin + dx);
        b.put16(at + 6, xMax + dx);
        // The left side bearing follows the ink.
        const size_t lsb = g < metrics ? hmtx + 4 * g + 2 : hmtx + 4 * metrics + 2 * (g - metrics);
        if (b.has(lsb, 2)) b.put16(lsb, b.s16(lsb) + dx);
        ++moved;
    }
    return moved;
}
