/*
 * Holds the configuration record and offers the table's rule checks on engine arrays. Building an
 * ordinary record seeds the random source, reads the window size and makes the record the current
 * one, which current() then returns without owning it. Experience limits and bet limits are picked
 * from the record's own getters by level or variant. The hand predicates and position finders
 * first convert the card array through CardHand and then ask the plain-value rules, so no hand
 * logic lives here.
 */
#include "Classes/cards/Config.h"

#include <ctime>

#include "Classes/cards/CardHand.h"
#include "Classes/cards/NumberArray.h"
#include "Classes/cards/rules/HandPositions.h"
#include "Classes/cards/rules/HandPredicates.h"
#include "Classes/cards/rules/RandomSource.h"
#include "Classes/cards/rules/TextForms.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/GameStates.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

namespace {

// A plain pointer that holds no reference; the constructor sets it and the destructor clears it.
Config* g_current = nullptr;
bool g_fixedSeed = false;
long g_seed = 0;

}  // namespace

Config::Config() {
    // A seed fixed through setRandomSeed is applied again here; otherwise every new record would
    // replace it with the clock and a repeatable run would be lost.
    RandomSource::seed(g_fixedSeed ? g_seed : static_cast<long>(std::time(nullptr)));
    // The size is copied once, so the director must already know its window size when a record is
    // built.
    const kv::Size win = kv::Director::getInstance()->getWinSize();
    m_backWidth = static_cast<int>(win.width);
    m_backHeight = static_cast<int>(win.height);
    // The negated card size puts the start a full card left of and below the origin: a card 100 by
    // 140 would give (-100, -140).
    m_CardStockStartPos = kv::Vec2(-m_cardWidth, -m_cardHeight);
    g_current = this;
}

Config::~Config() {
    KV_SAFE_RELEASE_NULL(m_states);
    // Only the current record clears the pointer. If A is built and then B, destroying A leaves B
    // current; destroying B leaves none, even if A still lives.
    if (g_current == this) g_current = nullptr;
}

// The record is autoreleased, so a caller that wants to keep it must retain it; once it is
// destroyed, current() stops returning it.
Config* Config::create() {
    Config* c = new Config();
    c->autorelease();
    return c;
}

Config* Config::current() { return g_current; }

const Config& Config::defaults() {
    // Built with the tag constructor and not the ordinary one, whose body would reseed the random
    // source and take over as the current record.
    static const Config* const record = new Config(DefaultsOnly{});  // kept to exit: screens may ask late
    return *record;
}

// Takes effect at once and also for every record built later, since the flag is not reset here or
// in the constructor.
void Config::setRandomSeed(long seed) {
    g_fixedSeed = true;
    g_seed = seed;
    RandomSource::seed(seed);
}

int Config::getRandomNumber(int low, int high) { return RandomSource::getRandomNumber(low, high); }

kv::Array* Config::componentByChar(const std::string& text, char separator) {
    kv::Array* pieces = kv::Array::create();
    for (const std::string& piece : TextForms::componentByChar(text, separator))
        pieces->addObject(kv::String::create(piece));
    return pieces;
}

kv::String* Config::convertTimeToString(int milliseconds, bool withHours) {
    return kv::String::create(TextForms::convertTimeToString(milliseconds, withHours));
}

int Config::getCurLevelExpMax() {
    // The state store is created on first need and retained, because the pointer is kept between
    // calls; the destructor gives that reference back.
    if (!m_states) {
        m_states = GameStates::create();
        m_states->retain();
    }
    return getCurLevelExpMax(m_states->getLevel());
}

// Gives the limit that ends the given level, which is the one named for the level after it: level
// 1 reads the level two limit and level 13 the level fourteen limit. Level 14 and any number
// outside the cases read the level fifteen limit.
int Config::getCurLevelExpMax(int level) const {
    switch (level) {
    case 1: return getLevelTwoLimit();
    case 2: return getLevelThreeLimit();
    case 3: return getLevelFourLimit();
    case 4: return getLevelFiveLimit();
    case 5: return getLevelSixLimit();
    case 6: return getLevelSevenLimit();
    case 7: return getLevelEightLimit();
    case 8: return getLevelNightLimit();
    case 9: return getLevelTenLimit();
    case 10: return getLevelElevenLimit();
    case 11: return getLevelTwelveLimit();
    case 12: return getLevelThirteenLimit();
    case 13: return getLevelFourteenLimit();
    default: return getLevelFifteenLimit();
    }
}

// Reads the variants' table, whereas getMaxBet reads the fields of this record, so the two can
// differ once a record's limits are changed.
int Config::defaultMaxBet(PLAY_LEVEL_TYPE variant) { return VariantRules::forIdOrFirst(variant).maxBet; }

int Config::defaultMinBet(PLAY_LEVEL_TYPE variant) { return VariantRules::forIdOrFirst(variant).minBet; }

// An unknown variant gets 0, so callers should not take the result for a usable limit without
// knowing the variant. A new variant needs a case both here and in getMinBet.
int Config::getMaxBet(int variant) const {
    switch (variant) {
    case PLAY_LEVEL_JACKS_OR_BETTER: return getJacksOrBetterMax();
    case PLAY_LEVEL_TENS_OR_BETTER: return getTensOrBetterMax();
    case PLAY_LEVEL_ALL_AMERICAN: return getAllAmericanMax();
    case PLAY_LEVEL_ACES_AND_EIGHTS: return getAceAndEightMax();
    case PLAY_LEVEL_DEUCES_WILD: return getDeucesWildMax();
    case PLAY_LEVEL_BONUS_DEUCES: return getBonusDeucesMax();
    case PLAY_LEVEL_DOUBLE_BONUS: return getDoubleBonusMax();
    case PLAY_LEVEL_DOUBLE_DOUBLE_BONUS: return getDoubleDoubleBonusMax();
    default: return 0;
    }
}

int Config::getMinBet(int variant) const {
    switch (variant) {
    case PLAY_LEVEL_JACKS_OR_BETTER: return getJacksOrBetterMin();
    case PLAY_LEVEL_TENS_OR_BETTER: return getTensOrBetterMin();
    case PLAY_LEVEL_ALL_AMERICAN: return getAllAmericanMin();
    case PLAY_LEVEL_ACES_AND_EIGHTS: return getAceAndEightMin();
    case PLAY_LEVEL_DEUCES_WILD: return getDeucesWildMin();
    case PLAY_LEVEL_BONUS_DEUCES: return getBonusDeucesMin();
    case PLAY_LEVEL_DOUBLE_BONUS: return getDoubleBonusMin();
    case PLAY_LEVEL_DOUBLE_DOUBLE_BONUS: return getDoubleDoubleBonusMin();
    default: return 0;
    }
}

// Each predicate reads the five cards' values and asks the plain-value rule of the same name.
#define KV_HAND_PREDICATE(Name)                                                                                        \
    bool Config::Name(kv::Array* hand) {                                                                               \
        Hand h;                                                                                                        \
        return CardHand::values(hand, h) && HandPredicates::Name(h);                                                   \
    }

// Each line defines one member function. When the array is null, does not hold five objects or
// holds something other than a card, the && stops before the rule sees the unfilled hand and the
// answer is false. The position finders further down meet the same case with an empty NumberArray
// instead. The name given must exist both in Config and in HandPredicates, since the macro uses it
// for both.
KV_HAND_PREDICATE(RoyalFlush)
KV_HAND_PREDICATE(StraightFlush)
KV_HAND_PREDICATE(Flush)
KV_HAND_PREDICATE(Straight)
KV_HAND_PREDICATE(FourOfSame)
KV_HAND_PREDICATE(FullHouse)
KV_HAND_PREDICATE(ThreeOfSame)
KV_HAND_PREDICATE(TwoPair)
KV_HAND_PREDICATE(JacksOrBetter)
KV_HAND_PREDICATE(TenOrBetter)
KV_HAND_PREDICATE(FourOfKindA)
KV_HAND_PREDICATE(FourOfKind234)
KV_HAND_PREDICATE(FourOfKind5ToK)
KV_HAND_PREDICATE(FourOfKindAOr8)
KV_HAND_PREDICATE(FourOfKind7)
KV_HAND_PREDICATE(FourOfKindAand2To4)
KV_HAND_PREDICATE(FourOfKindAand5ToK)
KV_HAND_PREDICATE(FourOfKind2To4AndAto4)
KV_HAND_PREDICATE(FourOfKind2To4And5ToK)
KV_HAND_PREDICATE(FourDeuces)
KV_HAND_PREDICATE(FourOfKind2AndA)
KV_HAND_PREDICATE(WildRoyalFlush)
KV_HAND_PREDICATE(WildFiveOfKind)
KV_HAND_PREDICATE(FiveOfKindA)
KV_HAND_PREDICATE(FiveOfKind3To5)
KV_HAND_PREDICATE(FiveOfKind6ToK)
KV_HAND_PREDICATE(WildStraightFlush)
KV_HAND_PREDICATE(WildFourOfKind)
KV_HAND_PREDICATE(WildFullHouse)
KV_HAND_PREDICATE(WildFlush)
KV_HAND_PREDICATE(WildStraight)
KV_HAND_PREDICATE(WildThreeOfKind)

#undef KV_HAND_PREDICATE

#define KV_POSITION_FINDER(Name)                                                                                       \
    NumberArray* Config::Name(kv::Array* hand) {                                                                       \
        Hand h;                                                                                                        \
        if (!CardHand::values(hand, h)) return NumberArray::create();                                                  \
        return NumberArray::createWithSlots(HandPositions::Name(h));                                                   \
    }

KV_POSITION_FINDER(GetAssignPosition)
KV_POSITION_FINDER(GetAssignPositionWild)
KV_POSITION_FINDER(GetAssignPositionWild2)
KV_POSITION_FINDER(GetAssignPositionWildBright)

#undef KV_POSITION_FINDER
