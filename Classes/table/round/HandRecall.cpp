/*
 * Turns played hands into lines of text and back, newest first, so that a short history can be
 * stored as one string. toText() writes a line per record with fields split by semicolons, and
 * parse() reads them back, skipping a line that fails a check while keeping the others. prepend()
 * joins the two to add a hand and drop the oldest. A smaller form, written by drawText() and read
 * by parseDraw(), carries just the dealt cards, the holds and the draw rule.
 */
#include "Classes/table/round/HandRecall.h"

#include "Classes/table/round/RecordText.h"

#include <cstdlib>
#include <sstream>

namespace {

using record_text::isSlots;
using record_text::join;
using record_text::readCards;
using record_text::readLong;
using record_text::split;

// Names never carry the separators of the text form.
std::string clean(std::string s) {
    // A semicolon inside a name would add a field and shift those after it, and a line break would
    // split the record in two.
    for (char& c : s)
        if (c == ';' || c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace

std::string HandRecall::cardText(int number, int suit) {
    static const char ranks[] = "A23456789TJQK";
    static const char suits[] = "HSCD";
    if (number < 1 || number > 13 || suit < 0 || suit > 3) return "??";
    return std::string(1, ranks[number - 1]) + suits[suit];
}

namespace {
// "KS4C9C4D9D,..." : five two-letter cards a hand.
bool readExtraHands(const std::string& field, std::vector<std::string>& out) {
    out = split(field, ',');
    for (const std::string& hand : out) {
        // Ten characters are five cards of two. "KS4C9C4D9D" is rebuilt as "KS,4C,9C,4D,9D" so
        // that readCards() can check it like any other hand.
        if (hand.size() != 10) return false;
        std::vector<std::string> cards;
        for (size_t i = 0; i < 10; i += 2) cards.push_back(hand.substr(i, 2));
        std::vector<std::string> read;
        std::string joined;
        for (size_t i = 0; i < 5; ++i) joined += (i ? "," : "") + cards[i];
        if (!readCards(joined, read)) return false;
    }
    return !out.empty();
}
}  // namespace

std::string HandRecall::toText(const std::vector<Record>& records) {
    std::string out;
    for (const Record& r : records) {
        std::ostringstream line;
        line << r.variant << ';' << r.bet << ';' << join(r.dealt) << ';' << r.held << ';' << join(r.final) << ';'
             << clean(r.hand) << ';' << r.win << ';' << r.creditsBefore << ';' << r.creditsAfter << ';' << r.time << ';'
             << drawRuleName(r.draw);
        // The twelfth field is written only when there are extra hands, since parse() rejects an
        // empty one.
        if (!r.extra.empty()) {
            line << ';';
            for (size_t k = 0; k < r.extra.size(); ++k) line << (k ? "," : "") << r.extra[k];
        }
        if (!out.empty()) out += '\n';
        out += line.str();
    }
    return out;
}

std::vector<HandRecall::Record> HandRecall::parse(const std::string& text) {
    std::vector<Record> out;
    if (text.empty()) return out;
    for (const std::string& line : split(text, '\n')) {
        std::vector<std::string> f = split(line, ';');
        // Ten fields are the minimum; the eleventh is the draw rule and the twelfth the extra
        // hands. A line without them leaves those members as a new Record has them.
        if (f.size() < 10 || f.size() > 12) continue;
        Record r;
        if (f.size() >= 11 && !parseDrawRule(f[10], r.draw)) continue;
        if (f.size() == 12 && !readExtraHands(f[11], r.extra)) continue;
        long v, bet, win, before, after, time;
        if (!readLong(f[0], v) || !readLong(f[1], bet) || !readCards(f[2], r.dealt) || !isSlots(f[3]) ||
            !readCards(f[4], r.final) || !readLong(f[6], win) || !readLong(f[7], before) || !readLong(f[8], after) ||
            !readLong(f[9], time))
            continue;
        r.variant = int(v);
        r.bet = int(bet);
        r.held = f[3];
        r.hand = f[5];
        r.win = int(win);
        r.creditsBefore = int(before);
        r.creditsAfter = int(after);
        r.time = time;
        out.push_back(r);
        if (out.size() == kCapacity) break;
    }
    return out;
}

std::string HandRecall::prepend(const std::string& text, const Record& record) {
    std::vector<Record> records = parse(text);
    records.insert(records.begin(), record);
    // The new record is at the front, so cutting the list to kCapacity drops the oldest one. Lines
    // that parse() could not read are gone from the result as well.
    if (records.size() > kCapacity) records.resize(kCapacity);
    return toText(records);
}

std::string HandRecall::dumpLine(int k, const Record& r) {
    std::ostringstream out;
    out << "recall " << k << " variant=" << r.variant << " bet=" << r.bet << " dealt=" << join(r.dealt)
        << " held=" << r.held << " final=" << join(r.final) << " win=" << r.win << " credits=" << r.creditsBefore
        << "->" << r.creditsAfter << " draw=" << drawRuleName(r.draw);
    if (r.hands() > 1) out << " hands=" << r.hands();
    return out.str();
}

std::string HandRecall::drawText(const std::vector<std::string>& dealt, const std::string& held, DrawRule draw) {
    return join(dealt) + ";" + held + ";" + drawRuleName(draw);
}

bool HandRecall::parseDraw(const std::string& text, std::vector<std::string>& dealt, std::string& held,
                           DrawRule* draw) {
    std::vector<std::string> f = split(text, ';');
    // Two fields are enough: without a third the rule is DrawRule::Table. held and draw are
    // assigned only after every check has passed, and draw may be null.
    DrawRule rule = DrawRule::Table;
    if ((f.size() != 2 && f.size() != 3) || !readCards(f[0], dealt) || !isSlots(f[1])) return false;
    if (f.size() == 3 && !parseDrawRule(f[2], rule)) return false;
    held = f[1];
    if (draw) *draw = rule;
    return true;
}
