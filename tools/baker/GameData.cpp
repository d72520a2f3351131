#include "tools/baker/GameData.h"

#include "Classes/cards/rules/VariantRules.h"
#include "Classes/table/round/BetLadder.h"

#include <cstdio>

long VariantData::pay(const PayRow& row, int bet) const {
    if (row.code == 1 && bet == ladder[4]) return jackpot;
    return long(row.multiplier) * bet;
}

bool GameData::load(const std::string& captionsFile) {
    std::string error;
    if (!CaptionTable::readFile(captionsFile, captions, error)) {
        std::fprintf(stderr, "[baker] %s\n", error.c_str());
        return false;
    }
    // The pictures name their captions by the keys of the game's paytable rows: every one must be
    // in the file the captions are painted from.
    error = VariantRules::missingCaption(captions);
    if (!error.empty()) {
        std::fprintf(stderr, "[baker] %s: %s\n", captionsFile.c_str(), error.c_str());
        return false;
    }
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
            // a row is printed with its caption's words, without a closing exclamation mark
            PayRow row{p.code, p.multiplier, p.captionKey, captions.byKey(p.captionKey)->words};
            if (row.name.back() == '!') row.name.pop_back();
            v.rows.push_back(row);
        }
        variants.push_back(v);
    }
    return true;
}
