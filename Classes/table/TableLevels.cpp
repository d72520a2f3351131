/*
 * Answers two questions about leaving a level, how much experience it takes and which variant it
 * opens, by looking both up under the level being entered.
 */
#include "Classes/table/TableLevels.h"

#include "Classes/cards/Config.h"
#include "Classes/cards/rules/VariantRules.h"

int TableLevels::threshold(Config* c, int level) {
    // A null config still yields real limits, so -1 comes from the level alone.
    const Config& r = c ? *c : Config::defaults();
    switch (level) {
    case 1: return r.getLevelTwoLimit();
    case 2: return r.getLevelThreeLimit();
    case 3: return r.getLevelFourLimit();
    case 4: return r.getLevelFiveLimit();
    case 5: return r.getLevelSixLimit();
    case 6: return r.getLevelSevenLimit();
    case 7: return r.getLevelEightLimit();
    case 8: return r.getLevelNightLimit();
    case 9: return r.getLevelTenLimit();
    case 10: return r.getLevelElevenLimit();
    case 11: return r.getLevelTwelveLimit();
    case 12: return r.getLevelThirteenLimit();
    case 13: return r.getLevelFourteenLimit();
    case 14: return r.getLevelFifteenLimit();
    default: return -1;
    }
}

const VariantRules* TableLevels::unlockedBy(int level) {
    // Level 1 asks for the variant of level 2 and level 14 for that of level 15; level 15 has no
    // successor.
    return level >= 1 && level < kLastLevel ? VariantRules::unlockedAt(level + 1) : nullptr;
}
