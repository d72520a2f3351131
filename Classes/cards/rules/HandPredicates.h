#pragma once
// The questions the hand classifiers ask about five cards (pairs, runs, suits, wild cards).
#include "Classes/cards/rules/CardValue.h"

/// The questions the classifiers ask about five cards. Each answers one question and is not
/// exclusive (a royal flush is also a straight flush and a flush); the classifiers ask them in a
/// fixed order and take the first that holds. Every answer is the same for any order of the cards.
/// The cards come from one deck, so no two share both number and suit.
class HandPredicates {
public:
    using Predicate = bool (*)(const Hand&);

    // Natural hands (no wild cards)
    /// Every card an ace or 10..K, all of one suit.
    static bool RoyalFlush(const Hand& h);
    /// All of one suit and a straight (ace low A-5 or ace high 10-A; no wrap-around).
    static bool StraightFlush(const Hand& h);
    /// All five of one suit.
    static bool Flush(const Hand& h);
    /// Five different numbers in a run (ace counts low in A-5 and high in 10-A).
    static bool Straight(const Hand& h);
    /// Four cards of one number.
    static bool FourOfSame(const Hand& h);
    /// Three of one number and two of another.
    static bool FullHouse(const Hand& h);
    /// Exactly three cards of one number, the other two different.
    static bool ThreeOfSame(const Hand& h);
    /// Two pairs.
    static bool TwoPair(const Hand& h);
    /// Exactly one pair of jacks, queens, kings or aces among the equal pairs.
    static bool JacksOrBetter(const Hand& h);
    /// Exactly one pair of tens, jacks, queens, kings or aces among the equal pairs.
    static bool TenOrBetter(const Hand& h);
    /// Four aces.
    static bool FourOfKindA(const Hand& h);
    /// Four 2s, 3s or 4s.
    static bool FourOfKind234(const Hand& h);
    /// Four of a number from 5 to K.
    static bool FourOfKind5ToK(const Hand& h);
    /// Four aces or four eights.
    static bool FourOfKindAOr8(const Hand& h);
    /// Four sevens.
    static bool FourOfKind7(const Hand& h);
    /// Four aces with a 2, 3 or 4.
    static bool FourOfKindAand2To4(const Hand& h);
    /// Four aces with a 5..K.
    static bool FourOfKindAand5ToK(const Hand& h);
    /// Four 2s, 3s or 4s with an ace, 2, 3 or 4.
    static bool FourOfKind2To4AndAto4(const Hand& h);
    /// Four 2s, 3s or 4s with a 5..K.
    static bool FourOfKind2To4And5ToK(const Hand& h);

    // Deuces wild (every card numbered 2 stands for any card)
    /// Four deuces.
    static bool FourDeuces(const Hand& h);
    /// Four deuces and an ace.
    static bool FourOfKind2AndA(const Hand& h);
    /// The natural cards are of one suit and each an ace or 10..K.
    static bool WildRoyalFlush(const Hand& h);
    /// The natural cards all share one number.
    static bool WildFiveOfKind(const Hand& h);
    /// The natural cards are all aces.
    static bool FiveOfKindA(const Hand& h);
    /// The natural cards all share one number from 3 to 5.
    static bool FiveOfKind3To5(const Hand& h);
    /// The natural cards all share one number from 6 to K.
    static bool FiveOfKind6ToK(const Hand& h);
    /// The natural cards are of one suit and the deuces can complete a straight with them.
    static bool WildStraightFlush(const Hand& h);
    /// Four of one number, counting the deuces.
    static bool WildFourOfKind(const Hand& h);
    /// Three of one number and two of another, counting the deuces.
    static bool WildFullHouse(const Hand& h);
    /// The natural cards are of one suit.
    static bool WildFlush(const Hand& h);
    /// The deuces can complete a straight with the natural cards.
    static bool WildStraight(const Hand& h);
    /// Three of one number, counting the deuces.
    static bool WildThreeOfKind(const Hand& h);

    // Counts the predicates are built on
    /// Unordered pairs of cards with equal numbers (6 four of a kind, 4 full house, 3 three of a
    /// kind, 2 two pair, 1 one pair, 0 none).
    static int equalPairs(const Hand& h);
    /// Equal pairs in which neither card is a deuce.
    static int naturalPairs(const Hand& h);
    /// Cards numbered 2.
    static int deuces(const Hand& h);
};
