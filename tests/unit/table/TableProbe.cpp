// The table tests' white-box access: the private and protected fields of the table, its round
// and its tutorial, reached through member tags (tests/support/MemberAccess.h).
#include "TableFixture.h"
#include "tests/support/MemberAccess.h"

namespace kv {
namespace test {

// Gives the table tests direct access to non-public members of the table and its round. Each
// KV_TEST_ACCESS line ties a tag to one member and its type; the probe's methods then pass the tag
// to member for a field or to call for a method. Round fields take two steps, since the round
// hangs off the table by a unique_ptr: r() fetches it, then the round's own tag picks the field.
// Accessors returning a reference let a test write the live field, while the others hand out a
// copy of a value or pointer.
template <typename T> using Table = MemberOf<ZylPlayScene, T>;
template <typename T> using Round = MemberOf<TableRound, T>;
using Button = kv::MenuItemSprite*;

// The last argument repeats the member's declared type, so renaming a member or changing its type
// in the table means changing its line here too. The unique_ptr is named as it is, and the
// accessors go through it to reach the round.
KV_TEST_ACCESS(Table_round, &ZylPlayScene::round, Table<std::unique_ptr<TableRound>>);
KV_TEST_ACCESS(Table_tutorial, &ZylPlayScene::tutorial, Table<std::unique_ptr<TableTutorial>>);
// The type is the whole array of five, so pendingCard can index straight into the field.
KV_TEST_ACCESS(Table_pendingCards, &ZylPlayScene::pendingCards, Table<PokerCard* [5]>);
// A function type instead of a field type: tags like this one go to call, not to member.
KV_TEST_ACCESS(Table_takeChosenCards, &ZylPlayScene::takeChosenCards, Table<void()>);
// The const belongs to the method's type and has to be repeated here.
KV_TEST_ACCESS(Table_slotRegion, &ZylPlayScene::slotRegion, Table<ZylBuildRegion*(int) const>);
KV_TEST_ACCESS(Table_isFlashing, &ZylPlayScene::isFlashing, Table<bool>);
KV_TEST_ACCESS(Table_isJetRunning, &ZylPlayScene::isJetRunning, Table<bool>);
KV_TEST_ACCESS(Table_isMinBetShown, &ZylPlayScene::isMinBetShown, Table<bool>);
KV_TEST_ACCESS(Table_isBackBlocked, &ZylPlayScene::isBackBlocked, Table<bool>);
KV_TEST_ACCESS(Table_dealStep, &ZylPlayScene::dealStep, Table<int>);
KV_TEST_ACCESS(Table_hand, &ZylPlayScene::hand, Table<kv::Array*>);
KV_TEST_ACCESS(Table_deck, &ZylPlayScene::deck, Table<kv::Array*>);
KV_TEST_ACCESS(Table_stockRegion, &ZylPlayScene::stockRegion, Table<ZylStockRegion*>);
KV_TEST_ACCESS(Table_btnHold1, &ZylPlayScene::btnHold1, Table<Button>);
KV_TEST_ACCESS(Table_btnHold2, &ZylPlayScene::btnHold2, Table<Button>);
KV_TEST_ACCESS(Table_btnHold3, &ZylPlayScene::btnHold3, Table<Button>);
KV_TEST_ACCESS(Table_btnHold4, &ZylPlayScene::btnHold4, Table<Button>);
KV_TEST_ACCESS(Table_btnHold5, &ZylPlayScene::btnHold5, Table<Button>);
KV_TEST_ACCESS(Table_btnBetOne, &ZylPlayScene::btnBetOne, Table<Button>);
KV_TEST_ACCESS(Table_btnBetMax, &ZylPlayScene::btnBetMax, Table<Button>);
KV_TEST_ACCESS(Table_btnDeal, &ZylPlayScene::btnDeal, Table<Button>);
KV_TEST_ACCESS(Table_btnPayTable, &ZylPlayScene::btnPayTable, Table<Button>);
KV_TEST_ACCESS(Table_btnBack, &ZylPlayScene::btnBack, Table<Button>);
KV_TEST_ACCESS(Table_rewardDisplay, &ZylPlayScene::rewardDisplay, Table<BackgroundDiaplay*>);
KV_TEST_ACCESS(Table_loseMask, &ZylPlayScene::loseMask, Table<kv::Sprite*>);
KV_TEST_ACCESS(Table_jackpotFlash, &ZylPlayScene::jackpotFlash, Table<kv::Node*>);
KV_TEST_ACCESS(Table_royalFlash, &ZylPlayScene::royalFlash, Table<kv::Node*>);
KV_TEST_ACCESS(Table_highlight1, &ZylPlayScene::highlight1, Table<kv::Sprite*>);
KV_TEST_ACCESS(Table_highlight2, &ZylPlayScene::highlight2, Table<kv::Sprite*>);
KV_TEST_ACCESS(Table_highlight3, &ZylPlayScene::highlight3, Table<kv::Sprite*>);
KV_TEST_ACCESS(Table_highlight4, &ZylPlayScene::highlight4, Table<kv::Sprite*>);
KV_TEST_ACCESS(Table_highlight5, &ZylPlayScene::highlight5, Table<kv::Sprite*>);
KV_TEST_ACCESS(Table_brightPositions, &ZylPlayScene::brightPositions, Table<NumberArray*>);

// From here on the tags belong to TableRound, so they need the pointer from r() and not the table.
KV_TEST_ACCESS(Round_roundState, &TableRound::roundState, Round<RoundState>);
KV_TEST_ACCESS(Round_curBet, &TableRound::curBet, Round<int>);
KV_TEST_ACCESS(Round_curWin, &TableRound::curWin, Round<int>);
KV_TEST_ACCESS(Round_isBetPlaced, &TableRound::isBetPlaced, Round<bool>);
KV_TEST_ACCESS(Round_isDealing, &TableRound::isDealing, Round<bool>);
KV_TEST_ACCESS(Round_isSettled, &TableRound::isSettled, Round<bool>);
KV_TEST_ACCESS(Round_isPreparedDeal, &TableRound::isPreparedDeal, Round<bool>);
KV_TEST_ACCESS(Round_isHoldTouched, &TableRound::isHoldTouched, Round<bool>);
KV_TEST_ACCESS(Round_isAutoHoldArmed, &TableRound::isAutoHoldArmed, Round<bool>);
KV_TEST_ACCESS(Round_reserved1, &TableRound::reserved1, Round<int>);
KV_TEST_ACCESS(Round_reserved2, &TableRound::reserved2, Round<int>);
KV_TEST_ACCESS(Round_reserved3, &TableRound::reserved3, Round<int>);
KV_TEST_ACCESS(Round_reserved4, &TableRound::reserved4, Round<int>);

}  // namespace test
}  // namespace kv

using kv::test::member;

// Looks the round up on every call, so no stale pointer is kept if the table gets another one. The
// round must exist, as the pointer is dereferenced unchecked.
TableRound& ZylPlaySceneProbe::r() { return *member<kv::test::Table_round>(t); }
RoundState& ZylPlaySceneProbe::roundState() { return member<kv::test::Round_roundState>(&r()); }
// Writing through this reference sets the bet without pressing a button, so nothing that a bet
// button does besides happens. The tests use it to choose a stake before dealing.
int& ZylPlaySceneProbe::curBet() { return member<kv::test::Round_curBet>(&r()); }
// The statistics test writes this together with curBet to feed in a result without playing a hand.
int& ZylPlaySceneProbe::curWin() { return member<kv::test::Round_curWin>(&r()); }
bool& ZylPlaySceneProbe::isBetPlaced() { return member<kv::test::Round_isBetPlaced>(&r()); }
bool& ZylPlaySceneProbe::isDealing() { return member<kv::test::Round_isDealing>(&r()); }
bool& ZylPlaySceneProbe::isSettled() { return member<kv::test::Round_isSettled>(&r()); }
bool& ZylPlaySceneProbe::isPreparedDeal() { return member<kv::test::Round_isPreparedDeal>(&r()); }
bool& ZylPlaySceneProbe::isHoldTouched() { return member<kv::test::Round_isHoldTouched>(&r()); }
bool& ZylPlaySceneProbe::isAutoHoldArmed() { return member<kv::test::Round_isAutoHoldArmed>(&r()); }
bool& ZylPlaySceneProbe::isFlashing() { return member<kv::test::Table_isFlashing>(t); }
bool& ZylPlaySceneProbe::isJetRunning() { return member<kv::test::Table_isJetRunning>(t); }
bool& ZylPlaySceneProbe::isMinBetShown() { return member<kv::test::Table_isMinBetShown>(t); }
bool& ZylPlaySceneProbe::isBackBlocked() { return member<kv::test::Table_isBackBlocked>(t); }
// Returned by value from the tutorial's own showing(), so a test can read it but not set it.
bool ZylPlaySceneProbe::isTipShowing() { return member<kv::test::Table_tutorial>(t)->showing(); }

// Maps 1, 2 and 3 to their fields; every other number, not just 4, ends at reserved4.
int& ZylPlaySceneProbe::reserved(int i) {
    TableRound* round = &r();
    return i == 1   ? member<kv::test::Round_reserved1>(round)
           : i == 2 ? member<kv::test::Round_reserved2>(round)
           : i == 3 ? member<kv::test::Round_reserved3>(round)
                    : member<kv::test::Round_reserved4>(round);
}

// Slots count from 1 here and from 0 in the array: k = 1 reads element 0, k = 5 reads element 4.
// Other values fall outside the array. The result can be null, which rigChosen checks for.
PokerCard* ZylPlaySceneProbe::pendingCard(int k) { return member<kv::test::Table_pendingCards>(t)[k - 1]; }

// Swaps the card chosen for slot k, first in the round and then on the table. If the round refuses
// the replacement, it returns false before anything on the table is touched.
bool ZylPlaySceneProbe::rigChosen(int k, int suit, int number) {
    // CardValue takes the number first and the suit second, the reverse of this method's
    // parameters. Both are ints, so a mix-up would still compile.
    if (!r().replaceChosen(k, CardValue{number, suit})) return false;
    // The mark is cleared before takeChosenCards runs, while the slot is still expected to hold
    // the replaced card. Left set, the old card would go on counting as dealt.
    if (PokerCard* old = pendingCard(k)) old->setIsDeal(false);
    kv::test::call<kv::test::Table_takeChosenCards>(t);
    return true;
}

// A copy, unlike the references above: tests can follow the step but not move it.
int ZylPlaySceneProbe::dealStep() { return member<kv::test::Table_dealStep>(t); }
kv::Array* ZylPlaySceneProbe::hand() { return member<kv::test::Table_hand>(t); }
kv::Array* ZylPlaySceneProbe::deck() { return member<kv::test::Table_deck>(t); }
ZylStockRegion* ZylPlaySceneProbe::stock() { return member<kv::test::Table_stockRegion>(t); }
// Passes k on unchanged, without the minus one used for the arrays, so slotRegion itself sets the
// numbering.
ZylBuildRegion* ZylPlaySceneProbe::slot(int k) { return kv::test::call<kv::test::Table_slotRegion>(t, k); }

// The buttons are five separate fields, so they are gathered into a local array to be picked by
// number. k runs from 1 to 5, and k = 5 gives btnHold5 from element 4.
kv::MenuItemSprite* ZylPlaySceneProbe::holdButton(int k) {
    kv::MenuItemSprite* b[5] = {member<kv::test::Table_btnHold1>(t), member<kv::test::Table_btnHold2>(t),
                                member<kv::test::Table_btnHold3>(t), member<kv::test::Table_btnHold4>(t),
                                member<kv::test::Table_btnHold5>(t)};
    return b[k - 1];
}

kv::MenuItemSprite* ZylPlaySceneProbe::betOne() { return member<kv::test::Table_btnBetOne>(t); }
kv::MenuItemSprite* ZylPlaySceneProbe::betMax() { return member<kv::test::Table_btnBetMax>(t); }
kv::MenuItemSprite* ZylPlaySceneProbe::deal() { return member<kv::test::Table_btnDeal>(t); }
kv::MenuItemSprite* ZylPlaySceneProbe::payTable() { return member<kv::test::Table_btnPayTable>(t); }
kv::MenuItemSprite* ZylPlaySceneProbe::back() { return member<kv::test::Table_btnBack>(t); }
BackgroundDiaplay* ZylPlaySceneProbe::reward() { return member<kv::test::Table_rewardDisplay>(t); }
kv::Sprite* ZylPlaySceneProbe::loseMask() { return member<kv::test::Table_loseMask>(t); }
// The tests read this right after settlement; whether the banner has gone they check by child name
// and isFlashing instead.
kv::Node* ZylPlaySceneProbe::jackpotFlash() { return member<kv::test::Table_jackpotFlash>(t); }
kv::Node* ZylPlaySceneProbe::royalFlash() { return member<kv::test::Table_royalFlash>(t); }
kv::Sprite* ZylPlaySceneProbe::tipArrow() { return member<kv::test::Table_tutorial>(t)->arrow(); }

// Works like holdButton: slot 1 to 5, read from element k - 1.
kv::Sprite* ZylPlaySceneProbe::highlight(int k) {
    kv::Sprite* h[5] = {member<kv::test::Table_highlight1>(t), member<kv::test::Table_highlight2>(t),
                        member<kv::test::Table_highlight3>(t), member<kv::test::Table_highlight4>(t),
                        member<kv::test::Table_highlight5>(t)};
    return h[k - 1];
}

// Holds the lit card positions: the tests expect 2 for a pair of queens, 5 for a royal flush and 0
// after the next deal.
NumberArray* ZylPlaySceneProbe::bright() { return member<kv::test::Table_brightPositions>(t); }
