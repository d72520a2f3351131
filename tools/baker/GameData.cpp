#include "tools/baker/GameData.h"

#include "Classes/cards/rules/VariantRules.h"
#include "Classes/table/round/BetLadder.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
// Splits a line into words; "double quoted" words keep their blanks.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            size_t j = line.find('"', i + 1);
            if (j == std::string::npos) j = line.size();
            out.push_back(line.substr(i + 1, j - i - 1));
            i = j + 1;
        } else {
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
            out.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    return out;
}

}  // namespace

long VariantData::pay(const PayRow& row, int bet) const {
    if (row.code == 1 && bet == ladder[4]) return jackpot;
    return long(row.multiplier) * bet;
}

bool GameData::load(const std::string& captionsFile) {
    if (!loadCaptions(captionsFile)) return false;
    // Everything about a variant comes from the game's own table, so the pictures and the game
    // cannot disagree.
    for (const VariantRules& r : VariantRules::all()) {
        VariantData v;
        v.rules = &r;
        v.id = r.id;
        v.n = r.number();
        v.title = r.title();
        v.felt = rgb(r.look.felt[0], r.look.felt[1], r.look.felt[2]);
        v.accent = rgb(r.look.accent[0], r.look.accent[1], r.look.accent[2]);
        v.back = r.pictures.cardBack;
        v.unlockLevel = r.unlockLevel;
        BetLadder ladder = BetLadder::forVariant(r.id, r.maxBet);
        for (int i = 0; i < 5; ++i) v.ladder[i] = ladder.rungs()[i];
        v.jackpot = r.jackpot;
        v.wild = r.wild;
        for (const PaytableRow& p : r.paytable) {
            PayRow row{p.code, p.multiplier, p.captionKey, ""};
            for (const CaptionData& c : captions)
                if (c.key == row.caption) row.name = c.words;
            if (row.name.empty())
                for (const char* ch = p.hand; *ch; ++ch)
                    row.name += char(std::toupper(static_cast<unsigned char>(*ch)));
            if (!row.name.empty() && row.name.back() == '!') row.name.pop_back();
            v.rows.push_back(row);
        }
        variants.push_back(v);
    }
    return true;
}

bool GameData::loadCaptions(const std::string& captionsFile) {
    std::string line;
    int lineNo = 0;
    std::ifstream cin(captionsFile);
    if (!cin) {
        std::fprintf(stderr, "[baker] cannot read %s\n", captionsFile.c_str());
        return false;
    }
    while (std::getline(cin, line)) {
        ++lineNo;
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (w.size() != 4) {
            std::fprintf(stderr, "[baker] %s:%d: expected number key style \"words\"\n", captionsFile.c_str(), lineNo);
            return false;
        }
        captions.push_back(CaptionData{std::stoi(w[0]), w[1], w[2], w[3]});
    }
    if (captions.size() != 30) {
        std::fprintf(stderr, "[baker] %s: expected 30 captions, found %zu\n", captionsFile.c_str(), captions.size());
        return false;
    }
    return true;
}
