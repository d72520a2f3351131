/*
 * Holds the fixed row of settings for each of the eight poker variants and finds a row by its
 * identifier. The plain values are constants, while the bet limits and the saved round are reached
 * through function pointers that take the configuration or the state store at call time. A caller
 * therefore gets the row once with forId and passes its own Config or GameStates, either of which
 * may be null.
 */
#include "Classes/table/TableVariant.h"

#include "Classes/cards/Config.h"
#include "Classes/persistence/GameStates.h"

namespace {

// The configuration record may be absent in tools; the defaults stand in then.
#define KV_CFG(getter, fallback) [](Config* c) { return c ? c->getter() : fallback; }
// Expands to two lambdas separated by a comma, so one use fills both loadSnapshot and
// saveSnapshot, in that order. Without a store, loading gives an empty string and saving does
// nothing.
#define KV_SNAP(name)                                                                      \
    [](GameStates* s) { return s ? std::string(s->get##name##States()) : std::string(); }, \
        [](GameStates* s, const std::string& v) {                                          \
            if (s)                                                                         \
                s->set##name##States(v);                                                   \
        }

// Values are matched to the struct's fields by position, so a field added or moved there must be
// added or moved in every row; the maximum bet getter comes before the minimum. Rows must stay in
// identifier order without gaps because forId indexes them directly. Each jackpot is 800 times the
// row's fallback maximum, as in 5 * 800 = 4000, but it is a constant and does not follow a
// different configured maximum.
const TableVariant kVariants[8] = {
    {10001, "JackOrBetter", 1, "gamepage_bg_kestravaneup_normal", "gamepage_bg_kestravane_normal",
     "gamepage_bg_shine_normal", false, "jack_or_better_btn_back_normal", "jack_or_better_btn_back_selected",
     "gamepage_btn_paytable_normal", "gamepage_btn_paytable_selected", 1, 4000, false, "particle_item1",
     KV_CFG(getJacksOrBetterMax, 5), KV_CFG(getJacksOrBetterMin, 1), KV_SNAP(JacksOrBetter)},
    {10002, "TensOrBetter", 2, "gamepage_bg_kestravane2up_normal", "gamepage_bg_kestravane2_normal",
     "gamepage_bg_shine_normal", false, "tens_or_better_btn_back_normal", "tens_or_better_btn_back_selected",
     "gamepage_btn_paytable2_normal", "gamepage_btn_paytable2_selected", 1, 8000, false, "particle_item2",
     KV_CFG(getTensOrBetterMax, 10), KV_CFG(getTensOrBetterMin, 1), KV_SNAP(TensOrBetter)},
    {10003, "AllAmerican", 3, "gamepage_bg_kestravaneup3_normal", "gamepage_bg_kestravane3_normal",
     "gamepage_bg_shine_normal", false, "allamerican_btn_back_normal", "allamerican_btn_back_selected",
     "gamepage_btn_paytable3_normal", "gamepage_btn_paytable3_selected", 1, 12000, false, "particle_item3",
     KV_CFG(getAllAmericanMax, 15), KV_CFG(getAllAmericanMin, 1), KV_SNAP(AllAmerican)},
    {10004, "AceAndEights", 4, "gamepage_bg_kestravaneup4_normal", "gamepage_bg_kestravane4_normal",
     "gamepage_bg_4shine_normal", false, "Acesandeights_btn_back_normal", "Acesandeights_btn_back_selected",
     "gamepage_btn_paytable4_normal", "gamepage_btn_paytable4_selected", 1, 16000, false, "particle_item4",
     KV_CFG(getAceAndEightMax, 20), KV_CFG(getAceAndEightMin, 1), KV_SNAP(AceAndEight)},
    {10005, "DecuesWild", 5, "gamepage_bg_decueswildpoker5up_normal", "gamepage_bg_decueswildpoker5_normal",
     nullptr, false, "decueswild_btn_back_normal", "decueswild_btn_back_selected",
     "gamepage_btn_paytable5_normal", "gamepage_btn_paytable5_selected", 5, 20000, true, "particle_item5",
     KV_CFG(getDeucesWildMax, 25), KV_CFG(getDeucesWildMin, 5), KV_SNAP(DeucesWild)},
    {10006, "BonusDeuces", 6, "gamepage_bg_boonusdeues6up_normal", "gamepage_bg_bonusdeues6_normal",
     nullptr, false, "bonusdeuces_btn_back_normal", "bonusdeuces_btn_back_selected",
     "gamepage_btn_paytable6_normal", "gamepage_btn_paytable6_selected", 5, 24000, true, "particle_item6",
     KV_CFG(getBonusDeucesMax, 30), KV_CFG(getBonusDeucesMin, 5), KV_SNAP(BonusDeuces)},
    {10007, "DoubleBonus", 7, "gamepage_bg_kestravane7up_normal", "gamepage_bg_kestravane7_normal",
     nullptr, true, "double_bonus_btn_back_normal", "double_bonus_btn_back_selected",
     "gamepage_btn_paytable7_normal", "gamepage_btn_paytable7_selected", 5, 40000, false, "particle_item7",
     KV_CFG(getDoubleBonusMax, 50), KV_CFG(getDoubleBonusMin, 5), KV_SNAP(DoubleBonus)},
    {10008, "DoubleDoubleBonus", 8, "gamepage_bg_doublebonuspoker8up_normal",
     "gamepage_bg_doubledoublebonuspoker8_normal", "gamepage_bg_8shine_normal", false,
     "doubledoublebonuspoker_btn_back_normal", "doubledoublebonuspoker_btn_back_selected",
     "gamepage_btn_paytable1_normal", "gamepage_btn_paytable1_selected", 5, 64000, false, "particle_item8",
     KV_CFG(getDoubleDoubleBonusMax, 80), KV_CFG(getDoubleDoubleBonusMin, 5), KV_SNAP(DoubleDoubleBonus)},
};

#undef KV_CFG
#undef KV_SNAP

} // namespace

const TableVariant& TableVariant::forId(int variant)
{
    // The known range maps 10001 to index 0 and 10008 to index 7; the check keeps any other
    // identifier from indexing outside the array.
    return isKnown(variant) ? kVariants[variant - 10001] : kVariants[0];
}
