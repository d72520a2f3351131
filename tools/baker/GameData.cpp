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

std::vector<int> ints(const std::string& s) {
    std::vector<int> v;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, ',')) v.push_back(std::stoi(part));
    return v;
}

Rgba colour(const std::string& s) {
    auto v = ints(s);
    if (v.size() != 3) throw std::runtime_error("colour needs r,g,b");
    return rgb(v[0], v[1], v[2]);
}

std::string attr(const std::vector<std::string>& w, const std::string& name) {
    for (auto& s : w)
        if (s.rfind(name + "=", 0) == 0) return s.substr(name.size() + 1);
    throw std::runtime_error("missing " + name + "=");
}
}  // namespace

long VariantData::pay(const PayRow& row, int bet) const {
    if (row.code == 1 && bet == ladder[4]) return jackpot;
    return long(row.multiplier) * bet;
}

bool GameData::load(const std::string& variantsFile, const std::string& captionsFile) {
    if (!loadFiles(variantsFile, captionsFile)) return false;
    // the pays come from the game's own rules, so pictures and settlement cannot disagree
    for (VariantData& v : variants) {
        const VariantRules* r = VariantRules::forId(v.id);
        if (!r) {
            std::fprintf(stderr, "[baker] %s: no rules for variant %d\n", variantsFile.c_str(), v.id);
            return false;
        }
        BetLadder ladder = BetLadder::forVariant(v.id, r->maxBet);
        for (int i = 0; i < 5; ++i) v.ladder[i] = ladder.rungs()[i];
        v.jackpot = r->jackpot;
        v.wild = r->wild;
        for (const PaytableRow& p : r->paytable) {
            PayRow row{p.code, p.multiplier, p.captionKey, ""};
            for (const CaptionData& c : captions)
                if (c.key == row.caption) row.name = c.words;
            if (row.name.empty())
                for (const char* ch = p.hand; *ch; ++ch) row.name += char(std::toupper(static_cast<unsigned char>(*ch)));
            if (!row.name.empty() && row.name.back() == '!') row.name.pop_back();
            v.rows.push_back(row);
        }
    }
    return true;
}

bool GameData::loadFiles(const std::string& variantsFile, const std::string& captionsFile) {
    std::ifstream in(variantsFile);
    if (!in) {
        std::fprintf(stderr, "[baker] cannot read %s\n", variantsFile.c_str());
        return false;
    }
    std::string line;
    int lineNo = 0;
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            auto w = words(line);
            if (w.empty() || w[0][0] == '#') continue;
            if (w[0] == "variant" && w.size() >= 4) {
                VariantData v;
                v.id = std::stoi(w[1]);
                v.n = std::stoi(w[2]);
                v.title = w[3];
                v.felt = colour(attr(w, "felt"));
                v.accent = colour(attr(w, "accent"));
                v.back = attr(w, "back");
                v.unlockLevel = std::stoi(attr(w, "unlock"));
                if (v.n != int(variants.size()) + 1) throw std::runtime_error("variants must come in order 1 … 8");
                variants.push_back(v);
            } else {
                throw std::runtime_error("unknown line");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[baker] %s:%d: %s\n", variantsFile.c_str(), lineNo, e.what());
        return false;
    }
    if (variants.size() != 8) {
        std::fprintf(stderr, "[baker] %s: expected 8 variants, found %zu\n", variantsFile.c_str(), variants.size());
        return false;
    }

    std::ifstream cin(captionsFile);
    if (!cin) {
        std::fprintf(stderr, "[baker] cannot read %s\n", captionsFile.c_str());
        return false;
    }
    lineNo = 0;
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
