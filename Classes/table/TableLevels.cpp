#include "Classes/table/TableLevels.h"

#include "Classes/cards/Config.h"

int TableLevels::threshold(Config* c, int level)
{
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

int TableLevels::unlockedVariant(int level)
{
    switch (level) {
    case 1: return 10002;
    case 3: return 10003;
    case 5: return 10004;
    case 7: return 10005;
    case 9: return 10006;
    case 11: return 10007;
    case 14: return 10008;
    default: return 0;
    }
}

const char* TableLevels::popupKey(int variant)
{
    switch (variant) {
    case 10002: return "popup_unlock_two_normal";
    case 10003: return "popup_unlock_three_normal";
    case 10004: return "popup_unlock_four_normal";
    case 10005: return "popup_unlock_five_normal";
    case 10006: return "popup_unlock_six_normal";
    case 10007: return "popup_unlock_seven_normal";
    case 10008: return "popup_unlock_eight_normal";
    default: return nullptr;
    }
}
