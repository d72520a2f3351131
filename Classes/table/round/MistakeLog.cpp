/*
 * Keeps a bounded list of records as one stored text and does the arithmetic on it. Writing and
 * parsing share one field order, so a change in one must be made in the other. Adding a record is
 * a full round trip: parse the old text, insert, cut, write again. There is no state here; the
 * caller holds the text.
 */
#include "Classes/table/round/MistakeLog.h"

#include "Classes/table/round/RecordText.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

using record_text::isSlots;
using record_text::join;
using record_text::readCards;
using record_text::readLong;
using record_text::split;

// The upper bound also turns down "inf", and "nan" fails the comparison with 0, so neither can
// reach totalCost.
bool readCost(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && out >= 0 && out < 1e9;
}

}  // namespace

std::string MistakeLog::toText(const std::vector<Record>& records) {
    std::string out;
    for (const Record& r : records) {
        char cost[32];
        std::snprintf(cost, sizeof cost, "%.6f", r.cost);
        std::ostringstream line;
        line << r.variant << ';' << drawRuleName(r.draw) << ';' << r.bet << ';' << join(r.dealt) << ';' << r.held << ';'
             << r.best << ';' << cost << ';' << r.time;
        // The line break goes between records only, so an empty list gives an empty text.
        if (!out.empty()) out += '\n';
        out += line.str();
    }
    return out;
}

std::vector<MistakeLog::Record> MistakeLog::parse(const std::string& text) {
    std::vector<Record> out;
    if (text.empty()) return out;
    for (const std::string& line : split(text, '\n')) {
        const std::vector<std::string> f = split(line, ';');
        // An exact count: a line with a field more or less is skipped whole, without stopping the
        // lines after it.
        if (f.size() != 8) continue;
        Record r;
        long variant, bet, time;
        if (!readLong(f[0], variant) || !parseDrawRule(f[1], r.draw) || !readLong(f[2], bet) || bet <= 0 ||
            !readCards(f[3], r.dealt) || !isSlots(f[4]) || !isSlots(f[5]) || !readCost(f[6], r.cost) ||
            !readLong(f[7], time))
            continue;
        r.variant = int(variant);
        r.bet = int(bet);
        r.held = f[4];
        r.best = f[5];
        r.time = time;
        out.push_back(r);
        // Only readable lines count towards the limit.
        if (out.size() == kCapacity) break;
    }
    return out;
}

// Lines that parse skips are gone from the returned text. With 200 records stored the insert makes
// 201, and the resize drops the last, the oldest.
std::string MistakeLog::prepend(const std::string& text, const Record& record) {
    std::vector<Record> records = parse(text);
    records.insert(records.begin(), record);
    if (records.size() > kCapacity) records.resize(kCapacity);
    return toText(records);
}

std::string MistakeLog::dumpLine(int k, const Record& r) {
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.2f", r.cost);
    std::ostringstream out;
    out << "mistake " << k << " variant=" << r.variant << " draw=" << drawRuleName(r.draw) << " bet=" << r.bet
        << " dealt=" << join(r.dealt) << " held=" << r.held << " best=" << r.best << " cost=" << cost;
    return out.str();
}

double MistakeLog::totalCost(const std::vector<Record>& records) {
    double sum = 0;
    for (const Record& r : records) sum += r.cost;
    return sum;
}

// Slot 0 is the leftmost character: mask 18 (bits 1 and 4) gives "01001".
std::string MistakeLog::slotsText(int mask) {
    std::string s;
    for (int i = 0; i < 5; ++i) s += (mask >> i & 1) ? '1' : '0';
    return s;
}

// "00000" also gives 0, so the result alone does not tell an empty hold from a malformed text.
int MistakeLog::slotsMask(const std::string& slots) {
    if (!isSlots(slots)) return 0;
    int mask = 0;
    for (int i = 0; i < 5; ++i)
        if (slots[size_t(i)] == '1') mask |= 1 << i;
    return mask;
}
