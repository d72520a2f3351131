#pragma once
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/cards/Config.h"
#include "Classes/table/BackgroundDiaplay.h"
#include "Classes/table/ZylPaytableSceneDelegate.h"
#include "Classes/table/ZylSettingSceneDelegate.h"
#include "Classes/table/round/MistakeLog.h"
#include "Classes/table/round/RoundState.h"
#include "Classes/table/round/TableRound.h"
#include "engine/scene/Layer.h"

namespace kv {
class Array;
class Event;
class Label;
class LayerColor;
struct Touch;
class MenuItemImage;
class MenuItemSprite;
class Node;
class Scene;
class ParticleSystemQuad;
class Sprite;
class String;
class Texture2D;
}  // namespace kv
class NumberArray;
class PokerCard;
class TableCoach;
class TableRound;
class TableTutorial;
struct TablePractice;
struct RoundStore;
class GameStatesRoundStore;
class ZylBuildRegion;
class ZylStockRegion;
struct VariantRules;

/// The play table of one variant, the view of its round: the round itself (stake, phase, deck,
/// hand, draw, settlement and the saved round) is a TableRound, whose verbs are the only code that
/// moves credits; the table's buttons, keys, clicks and timers call them and show what happened:
/// the deal animation, holds, presentation, levels, overlays and the tutorial (TableTutorial).
///
/// Made by `create()` + `initWithGameLevel(variant)` (or `createWithGameLevel`), then wrapped in
/// a scene and pushed; the deck and regions are built on the first update. The table owns (and
/// releases in its destructor) its 52 cards, its regions, arrays, particle systems and the
/// retained sprites; overlays it opens are plain children. Main thread only.
///
/// The definitions are split by concern: ZylPlayScene.cpp (construction, overlays, tutorial),
/// ZylPlaySceneRound.cpp, ZylPlaySceneBetting.cpp, ZylPlaySceneSettlement.cpp (with the
/// presentation), ZylPlaySceneSnapshot.cpp, ZylPlaySceneDressing.cpp and ZylPlaySceneDesktop.cpp (keys, card clicks,
/// the lit paytable, speed, four-colour faces).
class ZylPlayScene : public kv::Layer, public ZylSettingSceneDelegate, public ZylPaytableSceneDelegate {
public:
    ZylPlayScene();
    ~ZylPlayScene() override;

    /// A new table (autoreleased), initialised but not yet dressed for a variant.
    static ZylPlayScene* create();
    /// create() followed by initWithGameLevel(variant).
    static ZylPlayScene* createWithGameLevel(PLAY_LEVEL_TYPE variant);
    /// A new scene holding a new table of `variant` (autoreleased), ready to push.
    static kv::Scene* sceneWithGameLevel(PLAY_LEVEL_TYPE variant);
    /// A practice table (autoreleased scene) dealing `hands` again from `at` on: the table of the
    /// hand's variant, its stake and draw, the values panel on, the word PRACTICE on the table.
    /// It plays on a store of its own: no credit, statistic, experience, recall, score or saved
    /// round of the game moves. Back returns to whatever was under it. nullptr for no hands.
    static kv::Scene* practiceScene(const std::vector<MistakeLog::Record>& hands, size_t at = 0);
    /// The practice session of a practice table; nullptr at a real table.
    const TablePractice* getPractice() const { return practice.get(); }
    /// The table in the running scene (its first ZylPlayScene child), or nullptr.
    static ZylPlayScene* runningTable();

    void onEnter() override;
    void onExit() override;
    /// The per-frame round poll (scheduled at 1/60 s by onEnter).
    void update(float dt) override;
    bool init() override;
    /// The back key leaves the table unless an overlay is open or the table is closing.
    void onKeyReleased(int keyCode, kv::Event* event) override;
    void ZylSettingSceneDissmissed(kv::Ref* sender) override;
    void ZylPaytableSceneDissmissed(kv::Ref* sender) override;
    virtual PLAY_LEVEL_TYPE getGameLevel() const { return gameLevel; }
    virtual void setGameLevel(PLAY_LEVEL_TYPE level) { gameLevel = level; }

    // --- setup ---
    /// Dresses the table for `variant` (an unknown id is dressed as Jacks or Better).
    bool initWithGameLevel(PLAY_LEVEL_TYPE variant);
    void initJackOrBetter();
    void initTensOrBetter();
    void initAllAmerican();
    void initAceAndEights();
    void initDecuesWild();
    void initBonusDeuces();
    void initDoubleBonus();
    void initDoubleDoubleBonus();
    /// Builds deck, stock, slots, card backs and highlights (first update).
    void initCardData();

    // --- buttons and overlays ---
    void btnDealPressed(kv::Ref* sender);
    void btnHoldPressed(kv::Ref* sender);
    void btnBackPressed(kv::Ref* sender);
    void btnSettingPressed(kv::Ref* sender);
    void btnPayTablePressed(kv::Ref* sender);
    void btnBetOnePressed(kv::Ref* sender);
    void btnBetMaxPressed(kv::Ref* sender);
    /// Opens the "Recent hands" screen over the table (from the settings overlay); the table's
    /// buttons stay off until it closes.
    void openRecentHands();
    /// Opens the "Mistakes" screen over the table, in the same way.
    void openMistakes();
    /// Called by the "Recent hands" or "Mistakes" screen once it is gone.
    void recentHandsClosed();
    /// Resumes the table's input 0.3 s from now (called by a closing overlay).
    void resumeEventlistener();
    void scheduleTick1(float dt);

    // --- round ---
    void dealCard(float dt);
    void removePoker();
    void removePokerNoHold();
    /// Shows or hides card backs: slot 1 … 5 one slot, any other value every unheld slot.
    void showBgCard(bool show, int slot);
    /// Shows hold buttons selected or not: slot 1 … 5 one button, any other value all five.
    void updateHoldSelected(int slot, bool selected);
    void setHoldEnable(bool enable);
    void setMenuEnable(bool enable);
    /// Shows `layer` (nullptr: unavailable, `what` says which) over the table until it closes.
    void openOverTable(kv::Layer* layer, const char* name, const char* what);
    void updateButtonStates(float dt);
    /// Shows the deck in the order the round shuffled it and clears the winning-card highlight.
    void shuffleCard();
    /// The next card the running deal or draw will turn over (the round chose them all at the
    /// press, from the prepared set in the prepared-deal mode); nullptr when none is left.
    PokerCard* dealOneCard(kv::Array* deck, kv::Array* preparedHand);

    // --- betting ---
    void betOneNumberSetting();
    void betMaxNumberSetting();
    /// What both bet buttons do first (sound, tutorial step); true when a bet may change now.
    bool betButtonPressed();
    void updateLabel();
    void showBrokeLayer(float dt);
    void showTipNotEnoughMinorBet(float dt);

    // --- hand rules and settlement ---
    int awardJackOrBetter(kv::Array* hand);
    int awardTensOrBetter(kv::Array* hand);
    int awardAllAmerican(kv::Array* hand);
    int awardAceAndEights(kv::Array* hand);
    int awardDecuesWild(kv::Array* hand);
    int awardBonusDeuces(kv::Array* hand);
    int awardDoubleBonus(kv::Array* hand);
    int awardDoubleDoubleBonus(kv::Array* hand);
    /// Fills brightPositions with the slots of the winning cards of `hand`.
    void awardBright(kv::Array* hand);
    /// Presets the holds of a paying hand once after a deal.
    void AutomaticHoldPoker(kv::Array* hand);
    /// Settles the drawn hand once, then reports the round.
    void calculateWinLose();
    void calculateWinLoseJackOrBetter();
    void calculateWinLoseTensOrBetter();
    void calculateWinLoseAllAmerican();
    void calculateWinLoseAceAndEights();
    void calculateWinLoseDecuesWild();
    void calculateWinLoseBonusDeuces();
    void calculateWinLoseDoubleBonus();
    void calculateWinLoseDoubleDoubleBonus();
    void showWinLoseJackOrBetter();
    void showWinLoseTensOrBetter();
    void showWinLoseAllAmerican();
    void showWinLoseAceAndEights();
    void showWinLoseDecuesWild();
    void showWinLoseBonusDeuces();
    void showWinLoseDoubleBonus();
    void showWinLoseDoubleDoubleBonus();

    // --- levels, statistics ---
    void judgeIntoNextLevel();
    void showIntoNextLevel(PLAY_LEVEL_TYPE variant);
    void updateStatisticsValue();

    // --- saved round ---
    /// The round as one line of text (autoreleased).
    kv::String* toString();
    /// Hands the round to the store. Every verb of the round already stores its whole change
    /// (credits and the saved round together); this stores the round as it stands when the
    /// table is left. A round waiting for its presentation is stored as the Betting round it
    /// becomes: it is already paid. Nothing is written when unchanged.
    void saveGameStates();
    void getGameStates();
    void loadRestoreStates(kv::String* text);

    // --- tutorial ---
    void showTipBtnForStep(int step);
    void stopTipBtnForStep();

    // --- presentation ---
    void showWinLose(float dt);
    void showBright();
    void removeBright();
    void showJackpot();
    void showRoylayFlush();
    void stopShowFlash(float dt);
    void createParticleSystem();
    void startNormalParticle();
    void initNormalParticleWithTexture(kv::Texture2D* texture);
    void initJetParticleWithTexture(kv::Texture2D* texture);
    void startJetParticle();
    void stopJetParticle();
    void displayInfoForLose();

    // --- read-outs for scripts, screens and tests ---
    /// The five cards in card text form and the round fields, one per line.
    std::string dumpHand() const;
    /// The round state as the saved round stores it (0 betting, 1 dealt, 2 drawn).
    int getRoundState() const;
    int getCurBet() const;
    int getCurWin() const;
    /// The credits as the round reads them (0 before the first update).
    int roundCredits() const;
    bool getIsBetPlaced() const;
    bool getIsDealing() const;
    bool getIsSettled() const;
    bool getIsInitialised() const { return isInitialised; }
    /// The round of the table (made by the first update; nullptr before).
    TableRound* getRound() const { return round.get(); }
    kv::Array* getHand() const { return hand; }
    kv::Array* getDeck() const { return deck; }
    kv::Layer* getSettingLayer() const { return settingLayer; }
    /// The coach of the table: exact hold values, the hint and the player's score.
    TableCoach* getCoach() const { return coach.get(); }
    /// The paytable column lit for the current bet (0 … 4), -1 when the bet is not on the ladder.
    int getLitColumn() const;
    /// The paytable row lit after a win (0 = royal flush), -1 when none is lit.
    int getLitRow() const;

    // --- desktop ---
    /// Takes the four-colour setting's faces for every card (a face-up card changes at once).
    void applyCardFaces();
    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    void onTouchEnded(kv::Touch* touch, kv::Event* event) override;
    void onTouchCancelled(kv::Touch* touch, kv::Event* event) override;

protected:
    const VariantRules& variant() const;
    void dressVariant(int index);
    void settle();
    void present();
    /// Makes the round of the table (first update) and restores its saved round.
    void makeRound();
    /// Shows the round's deck order, cards and holds after a restore.
    void showRestoredRound();
    /// After a deal or draw verb: the cards the animation is to turn over, slot by slot.
    void takeChosenCards();
    /// The card sprite of a deck index (0 … 51).
    PokerCard* cardSprite(int index) const;
    /// Puts the deck sprites in the round's deck order.
    void followDeckOrder();
    /// The hold buttons and slot holds as the round has them.
    void showHolds();
    int classify(kv::Array* hand) const;
    void holdSlot(int position);
    void holdAll();
    kv::MenuItemSprite* makeButton(const char* normalKey, const char* selectedKey, const char* disabledKey,
                                   void (ZylPlayScene::*handler)(kv::Ref*));
    void openMinBetPrompt();
    void clearLoseMask();
    ZylBuildRegion* slotRegion(int slot) const;
    void trackRound();
    // desktop (ZylPlaySceneDesktop.cpp)
    /// The bet one rung up (+1) or down (-1) the ladder, as the Up and Down keys do.
    void betStep(int direction);
    /// A table key as its button: false when the button is not usable now.
    bool pressTableKey(int keyCode);
    /// The cards are moving: dealt, drawn or settling, or the win shown.
    bool roundIsMoving() const;
    /// Presses the oldest waiting key once the round allows it (one a frame).
    void runQueuedKeys(float dt);
    int slotAt(const kv::Vec2& point) const;
    /// A bet column (row < 0) or a hand row (column < 0) of the paytable grid, in table space.
    kv::Rect paytableCell(int column, int row) const;
    void initPaytableLights();
    void updatePaytableLights(float dt);
    void lightPaytableRow(int code);
    /// Sizes the win burst for the paid hand `code` (ZylPlaySceneSettlement.cpp).
    void sizeBurstFor(int code);
    /// One step of the deal animation (dealCard runs it once, or until done at instant speed);
    /// true when it dealt a card.
    bool dealCardStep(float dt, bool withSound);

    // Fields, in the order of the table's data model.
    bool isInitialised = false;
    kv::MenuItemSprite* btnBetOne = nullptr;
    kv::MenuItemSprite* btnBetMax = nullptr;
    kv::MenuItemSprite* btnDeal = nullptr;
    kv::MenuItemSprite* btnPayTable = nullptr;
    kv::MenuItemSprite* btnSetting = nullptr;
    kv::MenuItemSprite* btnBack = nullptr;
    kv::MenuItemSprite* btnHold1 = nullptr;
    kv::MenuItemSprite* btnHold2 = nullptr;
    kv::MenuItemSprite* btnHold3 = nullptr;
    kv::MenuItemSprite* btnHold4 = nullptr;
    kv::MenuItemSprite* btnHold5 = nullptr;
    kv::Label* labelWin = nullptr;
    kv::Label* labelBet = nullptr;
    kv::Label* labelCredits = nullptr;
    float minBetDelay = 0;
    bool isMenuDisabled = false;
    kv::Layer* settingLayer = nullptr;  // not retained
    bool isJetRunning = false;
    float jetTimer = 0;
    kv::ParticleSystemQuad* normalParticle = nullptr;
    kv::ParticleSystemQuad* jetParticle = nullptr;
    kv::Layer* cardLayer = nullptr;
    kv::Array* deck = nullptr;
    kv::Array* stockCards = nullptr;
    ZylStockRegion* stockRegion = nullptr;
    kv::Array* buildCards1 = nullptr;
    kv::Array* buildCards2 = nullptr;
    kv::Array* buildCards3 = nullptr;
    kv::Array* buildCards4 = nullptr;
    kv::Array* buildCards5 = nullptr;
    ZylBuildRegion* buildRegion1 = nullptr;
    ZylBuildRegion* buildRegion2 = nullptr;
    ZylBuildRegion* buildRegion3 = nullptr;
    ZylBuildRegion* buildRegion4 = nullptr;
    ZylBuildRegion* buildRegion5 = nullptr;
    kv::Array* buildRegions = nullptr;
    kv::Array* hand = nullptr;
    int dealStep = 1;
    float dealTimer = 0;
    kv::Array* cardBacks = nullptr;
    BackgroundDiaplay* rewardDisplay = nullptr;
    kv::Sprite* loseMask = nullptr;
    float winLoseTimer = 0;
    NumberArray* brightPositions = nullptr;
    kv::Sprite* highlight1 = nullptr;
    kv::Sprite* highlight2 = nullptr;
    kv::Sprite* highlight3 = nullptr;
    kv::Sprite* highlight4 = nullptr;
    kv::Sprite* highlight5 = nullptr;
    bool isMinBetShown = false;
    bool isBrokeShown = false;
    kv::Node* jackpotFlash = nullptr;
    kv::Node* royalFlash = nullptr;
    bool isFlashing = false;
    bool isBackBlocked = false;
    PLAY_LEVEL_TYPE gameLevel = PLAY_LEVEL_JACKS_OR_BETTER;

    // Desktop additions.
    kv::LayerColor* paytableColumnLight = nullptr;  // child, not retained
    kv::LayerColor* paytableRowLight = nullptr;     // child, not retained
    int litRowCode = 0;                             // result code whose row is lit, 0 none
    float litRowAge = 0;                            // seconds since the row was lit
    /// Keys pressed while the cards moved, oldest first, with the seconds they have waited.
    std::deque<std::pair<int, float>> queuedKeys;
    static constexpr size_t kMaxQueuedKeys = 4;
    static constexpr float kQueuedKeySeconds = 6.0f;
    static constexpr float kQueuedKeyGrace = 0.4f;
    float queueRestSeconds = 0;  // how long the cards have been still with keys waiting
    int touchedSlot = 0;         // slot whose card a touch began on
    RoundSettlement settled;     // what the last settlement did, until shown

private:
    /// Whether the hint setting is on.
    bool hintOn() const;

    kv::Ref* m_keyListener = nullptr;  // retained keyboard listener
    // Cards chosen at the Deal press for slots 1 to 5 and not shown yet (owned by `deck`).
    PokerCard* pendingCards[5] = {};
    std::unique_ptr<TableCoach> coach;
    std::unique_ptr<RoundStore> roundStore;
    std::unique_ptr<TablePractice> practice;
    /// Practice: stakes the hand's bet (on the practice store) before its deal.
    void practiceBet();
    // The round: stake, phase, deck, hand and holds; every credit move goes through its verbs.
    std::unique_ptr<TableRound> round;
    std::unique_ptr<TableTutorial> tutorial;
    // Card sprites by deck index (owned by `deck`).
    PokerCard* sprites[52] = {};
};
