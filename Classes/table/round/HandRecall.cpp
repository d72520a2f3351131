#include "Classes/table/round/HandRecall.h"

#include <cstdlib>
#include <sstream>

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(sep, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
}

bool isCard(const std::string& c) {
    return c.size() == 2 && std::string("A23456789TJQK").find(c[0]) != std::string::npos &&
           std::string("HSCD").find(c[1]) != std::string::npos;
}

bool readCards(const std::string& text, std::vector<std::string>& out) {
    out = split(text, ',');
    if (out.size() != 5) return false;
    for (const std::string& c : out)
        if (!isCard(c)) return false;
    return true;
}

bool isHeld(const std::string& h) { return h.size() == 5 && h.find_first_not_of("01") == std::string::npos; }

bool readInt(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// Names never carry the separators of the text form.
std::string clean(std::string s) {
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

std::string HandRecall::toText(const std::vector<Record>& records) {
    std::string out;
    for (const Record& r : records) {
        std::ostringstream line;
        line << r.variant << ';' << r.bet << ';' << join(r.dealt) << ';' << r.held << ';' << join(r.final) << ';'
             << clean(r.hand) << ';' << r.win << ';' << r.creditsBefore << ';' << r.creditsAfter << ';' << r.time << ';'
             << drawRuleName(r.draw);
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
        if (f.size() != 10 && f.size() != 11) continue;
        Record r;
        if (f.size() == 11 && !parseDrawRule(f[10], r.draw)) continue;
        long v, bet, win, before, after, time;
        if (!readInt(f[0], v) || !readInt(f[1], bet) || !readCards(f[2], r.dealt) || !isHeld(f[3]) ||
            !readCards(f[4], r.final) || !readInt(f[6], win) || !readInt(f[7], before) || !readInt(f[8], after) ||
            !readInt(f[9], time))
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
    if (records.size() > kCapacity) records.resize(kCapacity);
    return toText(records);
}

std::string HandRecall::dumpLine(int k, const Record& r) {
    std::ostringstream out;
    out << "recall " << k << " variant=" << r.variant << " bet=" << r.bet << " dealt=" << join(r.dealt)
        << " held=" << r.held << " final=" << join(r.final) << " win=" << r.win << " credits=" << r.creditsBefore
        << "->" << r.creditsAfter << " draw=" << drawRuleName(r.draw);
    return out.str();
}

std::string HandRecall::drawText(const std::vector<std::string>& dealt, const std::string& held, DrawRule draw) {
    return join(dealt) + ";" + held + ";" + drawRuleName(draw);
}

bool HandRecall::parseDraw(const std::string& text, std::vector<std::string>& dealt, std::string& held,
                           DrawRule* draw) {
    std::vector<std::string> f = split(text, ';');
    DrawRule rule = DrawRule::Table;
    if ((f.size() != 2 && f.size() != 3) || !readCards(f[0], dealt) || !isHeld(f[1])) return false;
    if (f.size() == 3 && !parseDrawRule(f[2], rule)) return false;
    held = f[1];
    if (draw) *draw = rule;
    return true;
}
