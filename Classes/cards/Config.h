#pragma once
// The game's one record of tunable numbers: card and layout geometry, timings, bet and experience limits, bonus
// amounts.
#include <string>

#include "Classes/cards/rules/PlayLevelType.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace kv {
class Array;
class String;
}  // namespace kv
class GameStates;
class NumberArray;

/// A point in 3D design space; the hand-slot start positions carry a z that nothing reads.
struct Point3 {
    float x = 0, y = 0, z = 0;
};

// One plain field per property with a virtual getter/setter pair (getter first) and its default.
#define KV_CONFIG_PROPERTY(Type, Name, Default)                                                                        \
public:                                                                                                                \
    virtual Type get##Name() const { return m_##Name; }                                                                \
    virtual void set##Name(Type value) { m_##Name = value; }                                                           \
                                                                                                                       \
protected:                                                                                                             \
    Type m_##Name = Default;

/// The one record of tunable numbers: card and layout geometry, animation timings, bet limits per
/// variant, experience limits per level, hourly bonus amounts and the chooser's geometry. The
/// application creates it once at launch and owns (retains) it; nothing changes a value after
/// construction. It also hosts the random source, the text splitter, the time read-out, the
/// experience limit of the current level, and thin adapters from card arrays to the hand rules.
/// The most recently created record is reachable through Config::current() for cards and tools.
class Config : public kv::Ref {
public:
    /// Seeds the random source (the --seed value when one was set, else the time), reads the
    /// window size and sets every default.
    Config();
    ~Config() override;
    /// An autoreleased record.
    static Config* create();
    /// The live record (the last one created and not yet destroyed), or nullptr.
    static Config* current();
    /// A record holding only the defaults below, for code that runs without a launched game (tests,
    /// tools): made once, never the live record, and it leaves the random source alone.
    static const Config& defaults();
    /// Fixes the seed of the random source: reseeds now and makes every later record use it
    /// instead of the time (the entry point passes --seed here).
    static void setRandomSeed(long seed);

    /// Window width in points at construction (truncated).
    KV_CONFIG_PROPERTY(int, backWidth, 480)
    /// Window height in points at construction (truncated).
    KV_CONFIG_PROPERTY(int, backHeight, 800)
    /// Scale of the card regions (1.0).
    KV_CONFIG_PROPERTY(float, scale, 1.0f)
    /// Card width in points (75).
    KV_CONFIG_PROPERTY(float, cardWidth, 75.0f)
    /// Card height in points (114).
    KV_CONFIG_PROPERTY(float, cardHeight, 114.0f)
    /// Horizontal gap between two hand slots (12).
    KV_CONFIG_PROPERTY(float, cardBuildXSpace, 12.0f)
    /// Spacing of a stacked pile (unused; 0.5).
    KV_CONFIG_PROPERTY(float, cardStackXSpace, 0.5f)
    /// Scale of a stacked pile (unused; 1.0).
    KV_CONFIG_PROPERTY(float, cardStackScale, 1.0f)
    /// Change of a card's flip scale per update (0.3).
    KV_CONFIG_PROPERTY(float, card_FlipSpeed, 0.3f)
    /// Seconds of a highlight scale pulse (unused; 0.3).
    KV_CONFIG_PROPERTY(float, card_highlightScaleTime, 0.3f)
    /// Seconds between the steps of the deal animation (0.1).
    KV_CONFIG_PROPERTY(float, card_DealDelay, 0.1f)
    /// Seconds between settlement and its presentation (0.1).
    KV_CONFIG_PROPERTY(float, Win_Lose_Delay, 0.1f)
    /// Seconds before the minimum-bet prompt (1.0).
    KV_CONFIG_PROPERTY(float, DelayTime, 1.0f)
    /// Card scale animation speed (unused; 0.02).
    KV_CONFIG_PROPERTY(float, cardScaleAnimationSpeed, 0.02f)
    /// Top-left of the home screen's first hand slot (30, 420, 0).
    KV_CONFIG_PROPERTY(Point3, CardHomeRegionStartPos, (Point3{30, 420, 0}))
    /// Top-left of the table's first hand slot (30, 380, 0).
    KV_CONFIG_PROPERTY(Point3, CardBuildXStartPos, (Point3{30, 380, 0}))
    /// Top-left of the stock pile, off screen: (-cardWidth, -cardHeight) = (-75, -114).
    KV_CONFIG_PROPERTY(kv::Vec2, CardStockStartPos, (kv::Vec2(-75, -114)))
    /// Cap of the accumulated hourly bonus (500).
    KV_CONFIG_PROPERTY(int, MaxRewardMoney, 500)
    /// Credits granted per hour (100).
    KV_CONFIG_PROPERTY(int, PerHourRewardMoney, 100)
    /// Position of the chooser's first page dot (145, 200).
    KV_CONFIG_PROPERTY(kv::Vec2, ChooseSolidStartPos, (kv::Vec2(145, 200)))
    /// Distance between the chooser's page dots (30).
    KV_CONFIG_PROPERTY(int, ChooseSolidSpaces, 30)
    /// Centre slot of the chooser's carousel (240, 470).
    KV_CONFIG_PROPERTY(kv::Vec2, ChooseItemCenterPos, (kv::Vec2(240, 470)))
    /// Gap between carousel items (15).
    KV_CONFIG_PROPERTY(int, ChooseItemSpacesX, 15)
    /// Width of a carousel item (300).
    KV_CONFIG_PROPERTY(int, ChooseItemWidth, 300)
    /// Height of a carousel item (470).
    KV_CONFIG_PROPERTY(int, ChooseItemHigh, 470)
    /// Copied by the table at initialisation (10).
    KV_CONFIG_PROPERTY(int, PlayChangeCountWin, 10)
    /// Copied by the table at initialisation (10).
    KV_CONFIG_PROPERTY(int, PlayChangeCountMoney, 10)
    /// Copied by the table at initialisation (0.1).
    KV_CONFIG_PROPERTY(float, NumberChangeDelay, 0.1f)
    /// The settings pane (x 150, y 180, width 180, height 405).
    KV_CONFIG_PROPERTY(kv::Rect, MenuRect, (kv::Rect(150, 180, 180, 405)))
    /// Maximum bets of the eight variants; the defaults are their rows in the variants' table.
    KV_CONFIG_PROPERTY(int, JacksOrBetterMax, defaultMaxBet(PLAY_LEVEL_JACKS_OR_BETTER))
    KV_CONFIG_PROPERTY(int, TensOrBetterMax, defaultMaxBet(PLAY_LEVEL_TENS_OR_BETTER))
    KV_CONFIG_PROPERTY(int, AllAmericanMax, defaultMaxBet(PLAY_LEVEL_ALL_AMERICAN))
    KV_CONFIG_PROPERTY(int, AceAndEightMax, defaultMaxBet(PLAY_LEVEL_ACES_AND_EIGHTS))
    KV_CONFIG_PROPERTY(int, DeucesWildMax, defaultMaxBet(PLAY_LEVEL_DEUCES_WILD))
    KV_CONFIG_PROPERTY(int, BonusDeucesMax, defaultMaxBet(PLAY_LEVEL_BONUS_DEUCES))
    KV_CONFIG_PROPERTY(int, DoubleBonusMax, defaultMaxBet(PLAY_LEVEL_DOUBLE_BONUS))
    KV_CONFIG_PROPERTY(int, DoubleDoubleBonusMax, defaultMaxBet(PLAY_LEVEL_DOUBLE_DOUBLE_BONUS))
    /// Minimum bets of the eight variants; the defaults are their rows in the variants' table.
    KV_CONFIG_PROPERTY(int, JacksOrBetterMin, defaultMinBet(PLAY_LEVEL_JACKS_OR_BETTER))
    KV_CONFIG_PROPERTY(int, TensOrBetterMin, defaultMinBet(PLAY_LEVEL_TENS_OR_BETTER))
    KV_CONFIG_PROPERTY(int, AllAmericanMin, defaultMinBet(PLAY_LEVEL_ALL_AMERICAN))
    KV_CONFIG_PROPERTY(int, AceAndEightMin, defaultMinBet(PLAY_LEVEL_ACES_AND_EIGHTS))
    KV_CONFIG_PROPERTY(int, DeucesWildMin, defaultMinBet(PLAY_LEVEL_DEUCES_WILD))
    KV_CONFIG_PROPERTY(int, BonusDeucesMin, defaultMinBet(PLAY_LEVEL_BONUS_DEUCES))
    KV_CONFIG_PROPERTY(int, DoubleBonusMin, defaultMinBet(PLAY_LEVEL_DOUBLE_BONUS))
    KV_CONFIG_PROPERTY(int, DoubleDoubleBonusMin, defaultMinBet(PLAY_LEVEL_DOUBLE_DOUBLE_BONUS))
    /// Experience limit of level 1 (reaching level 2) up to level 13, then of 14 and above.
    KV_CONFIG_PROPERTY(int, LevelTwoLimit, 1200)
    KV_CONFIG_PROPERTY(int, LevelThreeLimit, 1500)
    KV_CONFIG_PROPERTY(int, LevelFourLimit, 2100)
    KV_CONFIG_PROPERTY(int, LevelFiveLimit, 3000)
    KV_CONFIG_PROPERTY(int, LevelSixLimit, 4200)
    KV_CONFIG_PROPERTY(int, LevelSevenLimit, 6000)
    KV_CONFIG_PROPERTY(int, LevelEightLimit, 8400)
    KV_CONFIG_PROPERTY(int, LevelNightLimit, 12000)
    KV_CONFIG_PROPERTY(int, LevelTenLimit, 15000)
    KV_CONFIG_PROPERTY(int, LevelElevenLimit, 19000)
    KV_CONFIG_PROPERTY(int, LevelTwelveLimit, 24200)
    KV_CONFIG_PROPERTY(int, LevelThirteenLimit, 28000)
    KV_CONFIG_PROPERTY(int, LevelFourteenLimit, 40000)
    KV_CONFIG_PROPERTY(int, LevelFifteenLimit, 40000)

public:
    /// Random integer in low .. high-1 (or high .. low-1 when high < low); equal bounds give low.
    static int getRandomNumber(int low, int high);
    /// Splits text at every separator into an autoreleased array of engine strings ("a__b_" at
    /// '_' gives "a", "", "b"; no trailing empty piece; empty text gives no pieces).
    static kv::Array* componentByChar(const std::string& text, char separator);
    /// "mm:ss", or "hh:mm:ss" when withHours is set or the time reaches an hour (autoreleased).
    static kv::String* convertTimeToString(int milliseconds, bool withHours);
    /// Experience limit of the player's current level (read from the game state store).
    int getCurLevelExpMax();
    /// Experience limit of a level: levels 1..13 the limit named after the next level, every
    /// other level (14 and above, 0 and below) the fifteenth limit.
    int getCurLevelExpMax(int level) const;
    /// Configured maximum and minimum bet of a variant (0 for an unknown identifier).
    int getMaxBet(int variant) const;
    int getMinBet(int variant) const;

    // Hand predicates on an array of five PokerCard (false for anything else).
    static bool RoyalFlush(kv::Array* hand);
    static bool StraightFlush(kv::Array* hand);
    static bool Flush(kv::Array* hand);
    static bool Straight(kv::Array* hand);
    static bool FourOfSame(kv::Array* hand);
    static bool FullHouse(kv::Array* hand);
    static bool ThreeOfSame(kv::Array* hand);
    static bool TwoPair(kv::Array* hand);
    static bool JacksOrBetter(kv::Array* hand);
    static bool TenOrBetter(kv::Array* hand);
    static bool FourOfKindA(kv::Array* hand);
    static bool FourOfKind234(kv::Array* hand);
    static bool FourOfKind5ToK(kv::Array* hand);
    static bool FourOfKindAOr8(kv::Array* hand);
    static bool FourOfKind7(kv::Array* hand);
    static bool FourOfKindAand2To4(kv::Array* hand);
    static bool FourOfKindAand5ToK(kv::Array* hand);
    static bool FourOfKind2To4AndAto4(kv::Array* hand);
    static bool FourOfKind2To4And5ToK(kv::Array* hand);
    static bool FourDeuces(kv::Array* hand);
    static bool FourOfKind2AndA(kv::Array* hand);
    static bool WildRoyalFlush(kv::Array* hand);
    static bool WildFiveOfKind(kv::Array* hand);
    static bool FiveOfKindA(kv::Array* hand);
    static bool FiveOfKind3To5(kv::Array* hand);
    static bool FiveOfKind6ToK(kv::Array* hand);
    static bool WildStraightFlush(kv::Array* hand);
    static bool WildFourOfKind(kv::Array* hand);
    static bool WildFullHouse(kv::Array* hand);
    static bool WildFlush(kv::Array* hand);
    static bool WildStraight(kv::Array* hand);
    static bool WildThreeOfKind(kv::Array* hand);

    // Winning-card position finders: new autoreleased lists of slots 0..4 (empty for a bad hand).
    /// Cards that share their number with another card.
    static NumberArray* GetAssignPosition(kv::Array* hand);
    /// The deuces and the cards that share their number with another card.
    static NumberArray* GetAssignPositionWild(kv::Array* hand);
    /// The deuces only.
    static NumberArray* GetAssignPositionWild2(kv::Array* hand);
    /// The deuces, the paired cards and the card the deuces team up with.
    static NumberArray* GetAssignPositionWildBright(kv::Array* hand);

private:
    struct DefaultsOnly {};
    explicit Config(DefaultsOnly) {}
    /// The default bets of a variant: its row in the variants' table.
    static int defaultMaxBet(PLAY_LEVEL_TYPE variant);
    static int defaultMinBet(PLAY_LEVEL_TYPE variant);

    GameStates* m_states = nullptr;  // made on the first level read, retained
};

#undef KV_CONFIG_PROPERTY
