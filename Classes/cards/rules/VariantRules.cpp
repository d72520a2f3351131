/*
 * Holds the eight poker variants as rows of data and answers lookup, hand and payout questions by
 * reading a row. The rows are built on the first call of all(), with their captions resolved at
 * that moment, and later calls share the same vector. A hand goes through award, which turns the
 * first matching predicate into a result code, and settle turns that code and the stake into
 * coins. paidCards works out separately which slots to highlight or hold, so its tests must be
 * kept in step with the ranking lists.
 */
#include "Classes/cards/rules/VariantRules.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "Classes/cards/rules/CaptionTable.h"
#include "Classes/cards/rules/HandPositions.h"

namespace {

using P = HandPredicates;

// The 250 applies only to a stake other than the table's maximum; at the maximum settle pays the
// row's jackpot instead. With five coins that is 4000 in Jacks or Better, where the multiplier
// would give 1250.
const PaytableRow kRoyal{1, "royal flush", 250, "reward_royal_flush"};
const PaytableRow kNaturalRoyal{1, "natural royal flush", 250, "reward_natural_royal_flush"};

// Rows shared by several paytables.
PaytableRow straightFlush(int code, int x) { return {code, "straight flush", x, "reward_straight_flush"}; }
PaytableRow fourOfAKind(int code, int x) { return {code, "four of a kind", x, "reward_four_for_a_kind"}; }
PaytableRow fullHouse(int code, int x) { return {code, "full house", x, "reward_full_house"}; }
PaytableRow flush(int code, int x) { return {code, "flush", x, "reward_flush"}; }
PaytableRow straight(int code, int x) { return {code, "straight", x, "reward_straight"}; }
PaytableRow threeOfAKind(int code, int x) { return {code, "three of a kind", x, "reward_three_of_a_kind"}; }
PaytableRow twoPair(int code, int x) { return {code, "two pair", x, "reward_two_pair"}; }
PaytableRow jacksOrBetter(int code) { return {code, "jacks or better", 1, "reward_jacks_or_better"}; }

// The rows are laid out by hand, one field group a line.
// clang-format off
std::vector<VariantRules> makeRows() {
    // The order of the rows is fixed by the identifiers, because forId turns an identifier into an
    // index by subtraction. Inside a row, ranking and paytable run in parallel: predicate k must
    // describe the same hand as paytable entry k, whose code is k + 1. A new hand goes into both
    // lists at the same place, and the codes after it move up.
    std::vector<VariantRules> rows;
    // Stronger hands come first because the predicates overlap: a royal flush also passes
    // StraightFlush and Flush. A full house is found at index 3, so it gets code 4 and pays 9
    // times the stake.
    rows.push_back({PLAY_LEVEL_JACKS_OR_BETTER, "Jacks or Better", "JackOrBetter", "game_jackorbetter", false, 1, 5, 4000,
                    {P::RoyalFlush, P::StraightFlush, P::FourOfSame, P::FullHouse, P::Flush, P::Straight,
                     P::ThreeOfSame, P::TwoPair, P::JacksOrBetter},
                    {kRoyal, straightFlush(2, 50), fourOfAKind(3, 25), fullHouse(4, 9), flush(5, 6), straight(6, 4),
                     threeOfAKind(7, 3), twoPair(8, 2), jacksOrBetter(9)},
                    P::JacksOrBetter,
                    {},
                    {2, 3, 4},
                    1,
                    {1, "gamepage_bg_kestravaneup_normal", "gamepage_bg_kestravane_normal",
                     "gamepage_bg_shine_normal", false, "jack_or_better_btn_back", "gamepage_btn_paytable", "particle_item1",
                     "poker_card_back_normal.png", "chosepage_level_01_better_normal", "chosepage_level_01_better_normal",
                     nullptr,
                     {"paytable_item1_plist", "paytable_item1_png", "paytable_bg_down1_normal",
                      "paytable_bg_up1_normal", "paytable_btn_up1_close_normal", "paytable_btn_up1_close_selected",
                      "paytable_btn_close"}},
                    {{{18, 92, 52}}, {{232, 190, 72}}}});
    // The two trailing flags are left out of the braces and start false, so a row that needs one
    // sets it right after the push, while back() is still that row.
    rows.back().hostsTutorial = true;
    // TenOrBetter stands both as the last predicate and as payingPair; the two must match, or a
    // pair of tens would be paid without its cards being marked.
    rows.push_back({PLAY_LEVEL_TENS_OR_BETTER, "Tens or Better", "TensOrBetter", "game_tensorbetter", false, 1, 10, 8000,
                    {P::RoyalFlush, P::StraightFlush, P::FourOfSame, P::FullHouse, P::Flush, P::Straight,
                     P::ThreeOfSame, P::TwoPair, P::TenOrBetter},
                    {kRoyal, straightFlush(2, 50), fourOfAKind(3, 25), fullHouse(4, 6), flush(5, 5), straight(6, 4),
                     threeOfAKind(7, 3), twoPair(8, 2), {9, "tens or better", 1, "reward_tens_or_better"}},
                    P::TenOrBetter,
                    {},
                    {2, 3, 5},
                    2,
                    {2, "gamepage_bg_kestravane2up_normal", "gamepage_bg_kestravane2_normal",
                     "gamepage_bg_shine_normal", false, "tens_or_better_btn_back", "gamepage_btn_paytable2", "particle_item2",
                     "poker_card_back3_normal.png", "chosepage_level_02_normal", "chosepage_level_02lock_normal",
                     "popup_unlock_two_normal",
                     {"paytable_item1_plist", "paytable_item1_png", "paytable_bg_down2_normal",
                      "paytable_bg_up2_normal", "paytable_btn_up2_close_normal", "paytable_btn_up2_close_selected",
                      "paytable_btn_close"}},
                    {{{14, 96, 100}}, {{206, 216, 226}}}});
    rows.push_back({PLAY_LEVEL_ALL_AMERICAN, "All American", "AllAmerican", "game_allamerican", false, 1, 15, 12000,
                    {P::RoyalFlush, P::StraightFlush, P::FourOfSame, P::FullHouse, P::Flush, P::Straight,
                     P::ThreeOfSame, P::TwoPair, P::JacksOrBetter},
                    {kRoyal, straightFlush(2, 200), fourOfAKind(3, 30), fullHouse(4, 8), flush(5, 8), straight(6, 7),
                     threeOfAKind(7, 3), twoPair(8, 1), jacksOrBetter(9)},
                    P::JacksOrBetter,
                    {},
                    {2, 5, 10},
                    4,
                    {3, "gamepage_bg_kestravaneup3_normal", "gamepage_bg_kestravane3_normal",
                     "gamepage_bg_shine_normal", false, "allamerican_btn_back", "gamepage_btn_paytable3", "particle_item3",
                     "poker_card_back_normal.png", "chosepage_level_04_normal", "chosepage_level_04lock_normal",
                     "popup_unlock_three_normal",
                     {"paytable_item2_plist", "paytable_item2_png", "paytable_bg_down3_normal",
                      "paytable_bg_up3_normal", "paytable_btn_up3_close_normal", "paytable_btn_up3_close_selected",
                      "paytable_btn_close"}},
                    {{{22, 40, 96}}, {{226, 58, 64}}}});
    // The narrow fours stand before FourOfSame, which holds for them too. Four eights stop at
    // index 2 and pay 80 as code 3; asked after FourOfSame they would pay only 25.
    rows.push_back({PLAY_LEVEL_ACES_AND_EIGHTS, "Aces and Eights", "AceAndEights", "game_aceandeight", false, 1, 20, 16000,
                    {P::RoyalFlush, P::StraightFlush, P::FourOfKindAOr8, P::FourOfKind7, P::FourOfSame, P::FullHouse,
                     P::Flush, P::Straight, P::ThreeOfSame, P::TwoPair, P::JacksOrBetter},
                    {kRoyal, straightFlush(2, 50),
                     {3, "four aces or four eights", 80, "reward_four_aces_or_eights"},
                     {4, "four sevens", 50, "reward_four_sevens"}, fourOfAKind(5, 25), fullHouse(6, 8),
                     flush(7, 5), straight(8, 4), threeOfAKind(9, 3), twoPair(10, 2), jacksOrBetter(11)},
                    P::JacksOrBetter,
                    {},
                    {5, 10, 15},
                    6,
                    {4, "gamepage_bg_kestravaneup4_normal", "gamepage_bg_kestravane4_normal",
                     "gamepage_bg_4shine_normal", false, "Acesandeights_btn_back", "gamepage_btn_paytable4", "particle_item4",
                     "poker_card_back_normal.png", "chosepage_level_06_normal", "chosepage_level_06lock_normal",
                     "popup_unlock_four_normal",
                     {"paytable_item2_plist", "paytable_item2_png", "paytable_bg_down4_normal",
                      "paytable_bg_up4_normal", "paytable_btn_up4_close_normal", "paytable_btn_up4_close_selected",
                      "paytable_btn_close"}},
                    {{{104, 20, 40}}, {{232, 190, 72}}}});
    rows.back().freshReservedOnEveryBet = true;
    // RoyalFlush comes before WildRoyalFlush, which a hand without deuces can also pass.
    // FourDeuces comes before the other wild hands because a single natural card is trivially of
    // one suit and one number: four deuces and a king would otherwise pay 25 as a wild royal
    // flush, not 200. No pair pays here, so payingPair is null.
    rows.push_back({PLAY_LEVEL_DEUCES_WILD, "Deuces Wild", "DecuesWild", "game_deuceswild", true, 5, 25, 20000,
                    {P::RoyalFlush, P::FourDeuces, P::WildRoyalFlush, P::WildFiveOfKind, P::WildStraightFlush,
                     P::WildFourOfKind, P::WildFullHouse, P::WildFlush, P::WildStraight, P::WildThreeOfKind},
                    {kNaturalRoyal, {2, "four deuces", 200, "reward_four_deuces"},
                     {3, "wild royal flush", 25, "reward_wild_royal_flush"},
                     {4, "five of a kind", 15, "reward_five_of_a_kind"}, straightFlush(5, 9), fourOfAKind(6, 5),
                     fullHouse(7, 3), flush(8, 2), straight(9, 2), threeOfAKind(10, 1)},
                    nullptr,
                    {},
                    {10, 15, 20},
                    8,
                    {5, "gamepage_bg_decueswildpoker5up_normal", "gamepage_bg_decueswildpoker5_normal",
                     nullptr, false, "decueswild_btn_back", "gamepage_btn_paytable5", "particle_item5",
                     "poker_card_back2_normal.png", "chosepage_Level_08_normal", "chosepage_Level_08lock_normal",
                     "popup_unlock_five_normal",
                     {"paytable_item2_plist", "paytable_item2_png", "paytable_bg_down5_normal",
                      "paytable_bg_up5_normal", "paytable_btn_up5_close_normal", "paytable_btn_up5_close_selected",
                      "paytable_btn_close_level5"}},
                    {{{70, 28, 104}}, {{170, 232, 70}}}});
    // Four deuces with an ace also pass FourDeuces, so the narrower test is asked first: 200
    // against 180. The three FiveOfKind ranges need no case for 2, since deuces do not count as
    // natural cards. The wild royal flush may precede the better paid five aces because two aces
    // differ in suit, so no such hand passes both tests.
    rows.push_back({PLAY_LEVEL_BONUS_DEUCES, "Bonus Deuces", "BonusDeuces", "game_bonusdeuces", true, 5, 30, 24000,
                    {P::RoyalFlush, P::FourOfKind2AndA, P::FourDeuces, P::WildRoyalFlush, P::FiveOfKindA,
                     P::FiveOfKind3To5, P::FiveOfKind6ToK, P::WildStraightFlush, P::WildFourOfKind, P::WildFullHouse,
                     P::WildFlush, P::WildStraight, P::WildThreeOfKind},
                    {kNaturalRoyal, {2, "four deuces with an ace", 200, "reward_four_deuces_plus_ace"},
                     {3, "four deuces", 180, "reward_four_deuces"},
                     {4, "wild royal flush", 25, "reward_wild_royal_flush"},
                     {5, "five aces", 80, "reward_five_aces"}, {6, "five 3s, 4s or 5s", 40, "reward_five_3_5"},
                     {7, "five 6s to kings", 20, "reward_five_6_k"}, straightFlush(8, 10), fourOfAKind(9, 5),
                     fullHouse(10, 3), flush(11, 2), straight(12, 2), threeOfAKind(13, 1)},
                    nullptr,
                    // The ace beside four deuces is what makes the top hand: it belongs to it.
                    {P::FourOfKind2AndA},
                    {15, 20, 25},
                    10,
                    {6, "gamepage_bg_boonusdeues6up_normal", "gamepage_bg_bonusdeues6_normal",
                     nullptr, false, "bonusdeuces_btn_back", "gamepage_btn_paytable6", "particle_item6",
                     "poker_card_back2_normal.png", "chosepage_Level_10_normal", "chosepage_level_10lock_normal",
                     "popup_unlock_six_normal",
                     {"paytable_item3_plist", "paytable_item3_png", "paytable_bg_down6_normal",
                      "paytable_bg_up6_normal", "paytable_btn_up6_close_normal", "paytable_btn_up6_close_selected",
                      "paytable_btn_close"}},
                    {{{40, 34, 110}}, {{250, 150, 40}}}});
    // Fours are split by number into aces, 2 to 4 and 5 to king, which covers every number, so
    // FourOfSame is not in the ranking. kickerFours is empty because the fifth card does not
    // change the pay.
    rows.push_back({PLAY_LEVEL_DOUBLE_BONUS, "Double Bonus", "DoubleBonus", "game_doublebonus", false, 5, 50, 40000,
                    {P::RoyalFlush, P::StraightFlush, P::FourOfKindA, P::FourOfKind234, P::FourOfKind5ToK,
                     P::FullHouse, P::Flush, P::Straight, P::ThreeOfSame, P::TwoPair, P::JacksOrBetter},
                    {kRoyal, straightFlush(2, 50), {3, "four aces", 160, "reward_four_aces"},
                     {4, "four 2s, 3s or 4s", 80, "reward_four_2_3_or_4"},
                     {5, "four 5s to kings", 50, "reward_four_5_k"}, fullHouse(6, 10), flush(7, 7), straight(8, 5),
                     threeOfAKind(9, 3), twoPair(10, 1), jacksOrBetter(11)},
                    P::JacksOrBetter,
                    {},
                    {20, 25, 30},
                    12,
                    {7, "gamepage_bg_kestravane7up_normal", "gamepage_bg_kestravane7_normal",
                     nullptr, true, "double_bonus_btn_back", "gamepage_btn_paytable7", "particle_item7",
                     "poker_card_back_normal.png", "chosepage_level_12_normal", "chosepage_level_12lock_normal",
                     "popup_unlock_seven_normal",
                     {"paytable_item3_plist", "paytable_item3_png", "paytable_bg_down7_normal",
                      "paytable_bg_up7_normal", "paytable_btn_up7_close_normal", "paytable_btn_up7_close_selected",
                      "paytable_btn_close"}},
                    {{{96, 16, 12}}, {{255, 120, 30}}}});
    // Fours of aces and of 2 to 4 are split again by the fifth card. Four 3s with an ace are code
    // 4 and pay 160; with a king they are code 6 and pay 80. The two predicates for the better
    // kickers are repeated in kickerFours so that paidCards includes the fifth card.
    rows.push_back({PLAY_LEVEL_DOUBLE_DOUBLE_BONUS, "Double Double Bonus", "DoubleDoubleBonus", "game_doubledoublebonus",
                    false, 5, 80, 64000,
                    {P::RoyalFlush, P::StraightFlush, P::FourOfKindAand2To4, P::FourOfKind2To4AndAto4,
                     P::FourOfKindAand5ToK, P::FourOfKind2To4And5ToK, P::FourOfKind5ToK, P::FullHouse, P::Flush,
                     P::Straight, P::ThreeOfSame, P::TwoPair, P::JacksOrBetter},
                    {kRoyal, straightFlush(2, 50),
                     {3, "four aces with a 2, 3 or 4", 200, "reward_four_aces_w_2_3_or_4"},
                     {4, "four 2s, 3s or 4s with an ace, 2, 3 or 4", 160, "reward_four_2_3_or_4_w_A_4"},
                     {5, "four aces", 160, "reward_four_aces"},
                     {6, "four 2s, 3s or 4s", 80, "reward_four_2_3_or_4"},
                     {7, "four 5s to kings", 50, "reward_four_5_k"}, fullHouse(8, 10), flush(9, 6), straight(10, 4),
                     threeOfAKind(11, 3), twoPair(12, 1), jacksOrBetter(13)},
                    P::JacksOrBetter,
                    // The kicker is what lifts these fours to their pay: it belongs to the hand.
                    {P::FourOfKindAand2To4, P::FourOfKind2To4AndAto4},
                    {25, 30, 50},
                    15,
                    {8, "gamepage_bg_doublebonuspoker8up_normal", "gamepage_bg_doubledoublebonuspoker8_normal",
                     "gamepage_bg_8shine_normal", false, "doubledoublebonuspoker_btn_back", "gamepage_btn_paytable1", "particle_item8",
                     "poker_card_back1_normal.png", "chosepage_level_15_normal", "chosepage_level_15lock_normal",
                     "popup_unlock_eight_normal",
                     {"paytable_item4_plist", "paytable_item4_png", "paytable_bg_down8_normal",
                      "paytable_bg_up8_normal", "paytable_btn_up8_close_normal", "paytable_btn_up8_close_selected",
                      "paytable_btn_close"}},
                    {{{22, 22, 26}}, {{236, 196, 80}}}});
    return rows;
}
// clang-format on

// Gives every paytable row the number of its caption in `table`; false and a line naming the
// row and its key when the table lacks one.
bool resolveCaptions(std::vector<VariantRules>& rows, const CaptionTable& table, std::string& error) {
    for (VariantRules& r : rows)
        for (PaytableRow& p : r.paytable) {
            p.caption = table.number(p.captionKey);
            if (p.caption < 0) {
                error = std::string(r.name) + " code " + std::to_string(p.code) + ": no caption " + p.captionKey +
                        " in the captions table";
                return false;
            }
        }
    return true;
}

}  // namespace

const std::vector<VariantRules>& VariantRules::all() {
    // The lambda runs once, on first use, and the language guards that initialisation against
    // concurrent callers. The vector is const and not rebuilt, so pointers to its rows do not go
    // stale through later calls.
    static const std::vector<VariantRules> rows = [] {
        std::vector<VariantRules> built = makeRows();
        std::string error;
        if (!resolveCaptions(built, CaptionTable::builtIn(), error)) {
            std::fprintf(stderr, "[rules] %s\n", error.c_str());
            std::abort();
        }
        return built;
    }();
    return rows;
}

std::string VariantRules::missingCaption(const CaptionTable& table) {
    // Works on its own copy of the rows, so checking a table neither alters the shared ones nor
    // reaches the abort in all().
    std::vector<VariantRules> rows = makeRows();
    std::string error;
    return resolveCaptions(rows, table, error) ? std::string() : error;
}

const VariantRules* VariantRules::forId(int variant) {
    // The identifiers are consecutive: 10005 - 10001 = 4 is the Deuces Wild row. The bounds test
    // keeps any other number from indexing outside the vector; a variant added at the end also
    // needs the upper bound moved.
    if (variant < PLAY_LEVEL_JACKS_OR_BETTER || variant > PLAY_LEVEL_DOUBLE_DOUBLE_BONUS) return nullptr;
    return &all()[variant - PLAY_LEVEL_JACKS_OR_BETTER];
}

const VariantRules& VariantRules::forIdOrFirst(int variant) {
    const VariantRules* rules = forId(variant);
    return rules ? *rules : all().front();
}

const VariantRules* VariantRules::unlockedAt(int level) {
    // The level must match exactly: 6 gives Aces and Eights, 7 gives nullptr. A caller that jumps
    // over a level has to ask for the skipped one as well. Level 1 gives nullptr, since that
    // variant is open from the start.
    for (const VariantRules& r : all())
        if (r.unlockLevel > 1 && r.unlockLevel == level) return &r;
    return nullptr;
}

std::string VariantRules::title() const {
    std::string out(name);
    // toupper is undefined for most negative values, which a plain char can hold, hence the cast
    // to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

int VariantRules::award(const Hand& h) const {
    // The first predicate that holds wins and later ones are not asked, so the order in ranking
    // decides between overlapping hands. In Jacks or Better a pair of queens fails the first eight
    // and returns 8 + 1 = 9.
    for (std::size_t k = 0; k < ranking.size(); ++k)
        if (ranking[k](h)) return static_cast<int>(k) + 1;
    return 0;
}

const PaytableRow* VariantRules::row(int code) const {
    if (code < 1 || code > static_cast<int>(paytable.size())) return nullptr;
    // Finds the row by position and not by its code field, so paytable must list codes 1, 2, 3 and
    // so on without a gap. Code 0, award's answer for no paying hand, has been turned away above.
    return &paytable[code - 1];
}

Payout VariantRules::settle(int code, int bet, int tableMaxBet) const {
    Payout p;
    const PaytableRow* r = row(code);
    if (!r) return p;
    p.caption = r->caption;
    // The jackpot is a fixed sum of the row and does not scale with tableMaxBet. In Jacks or
    // Better at a table maximum of 5, a royal flush pays 4000 for 5 coins but 4 x 250 = 1000 for
    // 4.
    if (code == 1 && bet == tableMaxBet) {
        p.win = jackpot;
        p.jackpot = true;
    } else {
        p.win = bet * r->multiplier;
        p.royal = code == 1;
    }
    return p;
}

SlotList VariantRules::awardBright(const Hand& h) const { return paidCards(h, false); }

SlotList VariantRules::holdAdvice(const Hand& h) const { return paidCards(h, true); }

// The highlight and the advisor agree on which cards make a paid hand; they differ only in the
// wild variants, where the highlight also marks the natural card the deuces team up with and the
// advisor keeps a lone deuce of an otherwise dead hand.
SlotList VariantRules::paidCards(const Hand& h, bool forHolds) const {
    using HP = HandPositions;
    if (!wild) {
        if (P::RoyalFlush(h) || P::StraightFlush(h)) return SlotList::all();
        // FourOfSame covers the special fours of every natural variant, since they differ in pay
        // and not in which four cards match. The kicker loop then adds the fifth card where it
        // counts: in Double Double Bonus four aces with a 3 give all five slots, while four aces
        // with a 9 go to GetAssignPosition.
        if (P::FourOfSame(h)) {
            for (HandPredicates::Predicate kicker : kickerFours)
                if (kicker(h)) return SlotList::all();
            return HP::GetAssignPosition(h);
        }
        if (P::FullHouse(h) || P::Flush(h) || P::Straight(h)) return SlotList::all();
        if (P::ThreeOfSame(h) || P::TwoPair(h)) return HP::GetAssignPosition(h);
        if (payingPair && payingPair(h)) return HP::GetAssignPosition(h);
        return SlotList();
    }
    // Holds and highlight use different HandPositions routines for hands that leave a card over;
    // choosing once here keeps the branches below the same for both.
    auto made = [&](const Hand& x) {
        return forHolds ? HP::GetAssignPositionWild(x) : HP::GetAssignPositionWildBright(x);
    };
    if (P::RoyalFlush(h)) return SlotList::all();
    // Must precede the wild tests below: beside four deuces the single natural card passes
    // WildFiveOfKind, which would return all five slots. Bonus Deuces lists the ace in kickerFours
    // and so includes it; Deuces Wild has an empty list and goes on to made.
    if (P::FourDeuces(h)) {
        for (HandPredicates::Predicate kicker : kickerFours)
            if (kicker(h)) return SlotList::all();
        return made(h);
    }
    if (P::WildRoyalFlush(h) || P::WildFiveOfKind(h) || P::WildStraightFlush(h)) return SlotList::all();
    if (P::WildFourOfKind(h)) return made(h);
    if (P::WildFullHouse(h) || P::WildFlush(h) || P::WildStraight(h)) return SlotList::all();
    if (P::WildThreeOfKind(h)) return made(h);
    // No paying hand is left at this point. Two deuces make three of a kind with any other card,
    // so such hands have already returned and at most one deuce remains to be kept.
    if (forHolds) {
        SlotList d = HP::GetAssignPositionWild2(h);
        if (d.count() == 1) return d;
    }
    return SlotList();
}
