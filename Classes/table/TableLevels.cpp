#include "Classes/table/TableLevels.h"

#include "Classes/cards/Config.h"
#include "Classes/cards/rules/VariantRules.h"

int TableLevels::threshold(Config* c, int level) {
    switch (level) {
    case 1: return c ? c->getLevelTwoLimit() : 1200;
    case 2: return c ? c->getLevelThreeLimit() : 1500;
    case 3: return c ? c->getLevelFourLimit() : 2100;
    case 4: return c ? c->getLevelFiveLimit() : 3000;
    case 5: return c ? c->getLevelSixLimit() : 4200;
    case 6: return c ? c->getLevelSevenLimit() : 6000;
    case 7: return c ? c->getLevelEightLimit() : 8400;
    case 8: return c ? c->getLevelNightLimit() : 12000;
    case 9: return c ? c->getLevelTenLimit() : 15000;
    case 10: return c ? c->getLevelElevenLimit() : 19000;
    case 11: return c ? c->getLevelTwelveLimit() : 24200;
    case 12: return c ? c->getLevelThirteenLimit() : 28000;
    case 13: return c ? c->getLevelFourteenLimit() : 40000;
    case 14: return c ? c->getLevelFifteenLimit() : 40000;
    default: return -1;
    }
}

const VariantRules* TableLevels::unlockedBy(int level) {
    return level >= 1 && level < kLastLevel ? VariantRules::unlockedAt(level + 1) : nullptr;
}
