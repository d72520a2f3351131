/*
 * Writes a round as one line of text and reads it back in grades of trust. Parsing cuts the line
 * into fields and takes the bet and stake flag first, then checks the deck and the remaining
 * fields, and last the hand. The small readers return nothing instead of a default, which lets
 * parse tell a damaged field from a real zero.
 */
#include "Classes/table/round/RoundSnapshot.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

std::string join(const std::vector<std::string>& pieces) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i) out += ',';
        out += pieces[i];
    }
    return out;
}

// The longest value, "-2147483648;", takes 12 characters and the terminator, so it fits the
// buffer.
void appendInt(std::string& out, int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d;", value);
    out += buf;
}

std::optional<bool> readFlag(const std::string& text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

}  // namespace

// parse finds fields by position, so the order here, with reserved3 before reserved2, is part of
// the format; TableRound::toText writes the same order by its own code. An empty slot still writes
// its ";", which keeps the count at 18.
std::string RoundSnapshot::toText() const {
    std::string out = join(deck) + ";";
    for (const auto& slot : slots) out += join(slot) + ";";
    for (int v : {curBet, curWin, roundState, int(isDealing), int(isPreparedDeal), reserved1, reserved3, reserved2,
                  reserved4, int(isBetPlaced), int(isAutoHoldArmed), int(isHoldTouched)})
        appendInt(out, v);
    return out;
}

std::vector<std::string> RoundSnapshot::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            pieces.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // Because of this test the ";" that ends a snapshot adds no 19th piece.
    if (!current.empty()) pieces.push_back(current);
    return pieces;
}

std::optional<int> RoundSnapshot::readInt(const std::string& text) {
    // Eleven characters hold the longest int, "-2147483648", and keep strtoll far from overflow;
    // "99999999999" gets through here and falls at the range check below.
    if (text.empty() || text.size() > 11) return std::nullopt;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return int(v);
}

std::optional<int> RoundSnapshot::cardIndex(const std::string& cardText) {
    auto pieces = split(cardText, '_');
    if (pieces.size() != 7) return std::nullopt;
    int v[7];
    for (int i = 0; i < 7; ++i) {
        auto n = readInt(pieces[i]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    const int suit = v[0], number = v[1], index = v[6];
    if (suit < 0 || suit > 3 || number < 1 || number > 13) return std::nullopt;
    // The four flags are only checked, not returned: a caller that needs them reads the card text
    // itself, as TableRound::restoreFrom does.
    for (int f = 2; f <= 5; ++f)
        if (v[f] != 0 && v[f] != 1) return std::nullopt;
    // Suit 1 with number 10 must carry index 13 * 1 + 10 - 1 = 22.
    if (index != 13 * suit + number - 1) return std::nullopt;
    return index;
}

ParsedSnapshot RoundSnapshot::parse(const std::string& text, int maxBet) {
    ParsedSnapshot result;
    if (text.size() <= 14) return result;
    auto fields = split(text, ';');
    // A written snapshot ends with ";" after its 18th field; the splitter drops nothing else.
    while (fields.size() < 18) fields.emplace_back();
    RoundSnapshot& s = result.snapshot;

    // Read apart from the other checks, so a damaged deck does not cost the player the bet. Both
    // values are taken or neither.
    auto bet = readInt(fields[6]);
    auto placed = readFlag(fields[15]);
    if (bet && *bet >= 1 && *bet <= maxBet && placed) {
        s.curBet = *bet;
        s.isBetPlaced = *placed;
        result.betUsable = true;
    }

    s.deck = split(fields[0], ',');
    for (int k = 0; k < 5; ++k) s.slots[k] = split(fields[k + 1], ',');

    // The text is split again because fields was padded to 18 and no longer shows a short text.
    // The last character is tested on its own, since split gives the same pieces with or without
    // the final ";".
    bool ok = result.betUsable && split(text, ';').size() == 18 && text.back() == ';';
    std::set<int> seen;
    for (const auto& card : s.deck) {
        auto idx = cardIndex(card);
        if (!idx || !seen.insert(*idx).second) ok = false;
    }
    // Indices lie in 0 to 51, so 52 different ones are the whole deck.
    if (seen.size() != 52) ok = false;

    // A field that does not read keeps its default in the snapshot and only clears ok.
    auto readField = [&](int i, int& out) {
        auto v = readInt(fields[i]);
        if (!v)
            ok = false;
        else
            out = *v;
    };
    auto readBool = [&](int i, bool& out) {
        auto v = readFlag(fields[i]);
        if (!v)
            ok = false;
        else
            out = *v;
    };
    readField(7, s.curWin);
    readField(8, s.roundState);
    readBool(9, s.isDealing);
    readBool(10, s.isPreparedDeal);
    readField(11, s.reserved1);
    readField(12, s.reserved3);
    readField(13, s.reserved2);
    readField(14, s.reserved4);
    readBool(16, s.isAutoHoldArmed);
    readBool(17, s.isHoldTouched);
    if (s.roundState < 0 || s.roundState > 2) ok = false;
    result.wellFormed = ok;

    // Slot cards do not affect wellFormed: a betting round with empty slots is well formed, with
    // handComplete left false.
    if (ok) {
        std::set<int> inHand;
        bool complete = true;
        for (const auto& slot : s.slots) {
            if (slot.size() != 1) {
                complete = false;
                continue;
            }
            auto idx = cardIndex(slot[0]);
            if (!idx || !inHand.insert(*idx).second) complete = false;
        }
        result.handComplete = complete;
    }
    return result;
}
