#pragma once
#include "Classes/persistence/DateTime.h"
#include "Classes/screens/ChooseCarousel.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace kv {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace kv
class MenuSprite;
class PagePoint;

/// The game chooser, made by the layout reader from "choosescene": a wrapping carousel of the
/// eight variants (drag, swipe, snap, tap the centre item to play), page dots, the level,
/// experience and credit read-outs, the hourly bonus countdown and its grant, unlocking a
/// variant for 1000 credits, the experience-for-credits exchange and the coin shop. Pushed over
/// the home screen; pushes the play table. It retains its bound members; items, dots and the
/// unlock offer are its children. Main thread only.
class ZylChooseScene : public kv::Layer,
                       public kv::SelectorResolver,
                       public kv::MemberAssigner,
                       public kv::NodeLoaderListener {
public:
    /// Exchange dialog states.
    enum ExchangeState { kExchangeNone = 0, kExchangeOffer = 1, kExchangeDone = 2, kExchangeNothing = 3 };
    /// Credits a variant costs to unlock.
    static constexpr int kUnlockPrice = 1000;
    /// Experience points per credit in the exchange.
    static constexpr int kExpPerCredit = 100;

    ZylChooseScene();
    ~ZylChooseScene() override;
    KV_CREATE_FUNC(ZylChooseScene)
    bool init() override;

    std::function<void(kv::Ref*)> onResolveMenuSelector(kv::Ref* target, const char* name) override;
    bool onAssignMember(kv::Ref* target, const char* name, kv::Node* node) override;
    /// Loads the sheets, sets up the shop badge, makes the items and dots and the banner.
    void onNodeLoaded(kv::Node* node, kv::NodeLoader* loader) override;
    /// Restores the centre item, the locks and the read-outs and runs the bonus check.
    void onEnter() override;
    void onExit() override;
    /// Carousel motion, tap test, bonus countdown, count-ups, shop badge, purchase refresh.
    void update(float dt) override;

    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    void onTouchMoved(kv::Touch* touch, kv::Event* event) override;
    void onTouchEnded(kv::Touch* touch, kv::Event* event) override;
    /// The mouse wheel turns the carousel one game per notch (up: the game on the left).
    bool onMouseScroll(float dy, const kv::Vec2& at, kv::Event* event) override;
    void onKeyReleased(int keyCode, kv::Event* event) override;

    // Carousel
    void initWithImage();
    /// Moves every item by delta.x, wraps them round the ring, fades and shrinks the near ones.
    void moveDistance(const kv::Vec2& delta);
    /// Brings item `index` (2..8) into the centre at once; other values move nothing.
    void changeItemPosWith(int index);
    /// One snapping step (5 points, or the rest).
    void stopAssignPosition();
    /// Remembers (and stores) the item sitting exactly in the centre.
    void setCenterItem();
    /// Selects dot `index` (1..8) and unselects the others.
    void updateSoildTexture(int index);
    void changePointTexuture();
    void changeItemTexture();
    void itemGamePlayIsTap();
    void itemGamePlayPressed(kv::Ref* sender);
    /// Enter: plays the game at rest in the middle, or offers to unlock it.
    void pickCentreGame();

    // Read-outs
    void loadGameStates();
    void updateExpBar(int exp);

    // Buttons
    void btnBackPressed(kv::Ref* sender);
    void cartPress(kv::Ref* sender);

    // Unlocking and the exchange
    void openUnlockOffer();
    void unlockTouchEvent(kv::Ref* sender, int type);
    void cancelTouchEvent(kv::Ref* sender, int type);
    void btnExchangePressed(kv::Ref* sender);
    void btnExcOKPressed(kv::Ref* sender);
    void btnExCancelPressed(kv::Ref* sender);
    void btnClosePressed(kv::Ref* sender);
    void btnExcOKSucPressed(kv::Ref* sender);
    void changeNumberAfterExchange();

    // Hourly bonus
    void bonusMoney();
    void updateBonusTime(float dt);

    int getCenterIndex() const { return centerIndex; }
    MenuSprite* getItem(int index) const { return index >= 1 && index <= 8 ? items[index - 1] : nullptr; }
    PagePoint* getPoint(int index) const { return index >= 1 && index <= 8 ? points[index - 1] : nullptr; }
    bool isUnlockOfferOpen() const { return isUnlockOpen; }
    int getExchangeState() const { return exchangeState; }
    float getCountdown() const { return countdown; }

private:
    ChooseCarousel carousel() const;
    kv::Vec2 centerPos() const;
    bool insideTouchArea(const kv::Vec2& scenePoint) const;
    void closeExchange(kv::Node* layer);
    void setLabel(kv::Label* label, int value);
    void setExpLabel(int exp);
    /// At or above the bonus cap no free credits will come: the countdown gives way to a note
    /// that says so (the countdown itself keeps its rules underneath).
    void showBonusDue();

    kv::Label* labelExp = nullptr;
    kv::Label* labelTotalCredits = nullptr;
    kv::Label* labelLevel = nullptr;
    kv::Label* labelBonusTime = nullptr;
    kv::Label* labelExResult = nullptr;
    kv::Label* labelNum = nullptr;
    kv::Layer* layerExchange = nullptr;
    kv::Layer* layerNoExchange = nullptr;
    kv::Layer* layerExchangeSuc = nullptr;
    kv::MenuItemImage* btnExchange = nullptr;
    kv::MenuItemImage* btnBack = nullptr;
    kv::MenuItemImage* btnCart = nullptr;
    kv::Sprite* expBar = nullptr;
    kv::Sprite* numSprite = nullptr;
    kv::Sprite* bonusTimerSprite = nullptr;  ///< "FREE CREDITS IN .. MIN" around labelBonusTime
    kv::Sprite* bonusNoneSprite = nullptr;   ///< the same with a note that credits come below the cap

    MenuSprite* items[8] = {};
    PagePoint* points[8] = {};
    int centerIndex = 1;
    kv::Rect touchArea{0, 180, 480, 580};
    int trackedTouch = -1;
    kv::Vec2 startPoint, lastPoint, endPoint;
    double startTime = 0, endTime = 0;  // seconds of the screen's own frame clock
    double frameClock = 0;
    kv::Vec2 velocity;
    bool isTap = false;
    bool isDragged = false;
    bool isMoved = false;

    kv::Sprite* unlockOffer = nullptr;
    bool isUnlockOpen = false;
    bool leaving = false;  // the pop back to the home screen is under way
    int exchangeState = kExchangeNone;
    int coinsToGet = 0;
    int expToSpend = 0;
    int shownExp = 0;
    int shownMoney = 0;
    int stepsLeft = 0;
    int countFrames = 0;

    float countdown = 3600;
    DateTime current;
    int bonusPending = 0;
};
