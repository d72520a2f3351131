/*
 * Runs the game chooser: a wrapping carousel of game items with page dots, the hourly bonus, the
 * exchange of experience for credits and the unlock offer. onNodeLoaded() builds dots and items,
 * which must exist before onEnter() places and refreshes them from GameStates. Touch handlers only
 * leave a velocity or a tap flag, and update() carries it out, then counts the labels on. Bonus
 * and exchange store their full result at once; the labels catch up over the following frames.
 */
#include "Classes/screens/ZylChooseScene.h"
#include "Classes/persistence/Saturating.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Classes/app/GameApp.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/promo/RecommendLayer.h"
#include "Classes/screens/HourlyBonus.h"
#include "Classes/screens/MenuSprite.h"
#include "Classes/screens/PagePoint.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/table/ZylPlayScene.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PushButton.h"

namespace {

// A finger must move this far (in x) from the last point before the carousel follows it.
constexpr float kMoveThreshold = 5;
// Points per snapping step.
constexpr float kSnapStep = 5;
// Release speed (points per millisecond) from which a release keeps the carousel moving.
constexpr double kSwipeSpeed = 0.6;

}  // namespace

ZylChooseScene::ZylChooseScene() = default;

// Releases the members bound from the layout. The carousel items and page dots are children of
// this layer and are not released here.
ZylChooseScene::~ZylChooseScene() {
    KV_SAFE_RELEASE_NULL(labelExp);
    KV_SAFE_RELEASE_NULL(labelTotalCredits);
    KV_SAFE_RELEASE_NULL(labelLevel);
    KV_SAFE_RELEASE_NULL(labelBonusTime);
    KV_SAFE_RELEASE_NULL(labelExResult);
    KV_SAFE_RELEASE_NULL(labelNum);
    KV_SAFE_RELEASE_NULL(layerExchange);
    KV_SAFE_RELEASE_NULL(layerNoExchange);
    KV_SAFE_RELEASE_NULL(layerExchangeSuc);
    KV_SAFE_RELEASE_NULL(btnExchange);
    KV_SAFE_RELEASE_NULL(btnBack);
    KV_SAFE_RELEASE_NULL(btnCart);
    KV_SAFE_RELEASE_NULL(expBar);
    KV_SAFE_RELEASE_NULL(numSprite);
    KV_SAFE_RELEASE_NULL(bonusTimerSprite);
    KV_SAFE_RELEASE_NULL(bonusNoneSprite);
    // Still set only when the layer goes away with the offer open, as each way of closing the
    // offer clears it.
    KV_SAFE_RELEASE_NULL(unlockOffer);
}

bool ZylChooseScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylChooseScene");
    setKeypadEnabled(true);
    return true;
}

std::function<void(kv::Ref*)> ZylChooseScene::onResolveMenuSelector(kv::Ref* target, const char* name) {
    SCREEN_SELECTOR("btnExchangePressed", btnExchangePressed);
    SCREEN_SELECTOR("btnBackPressed", btnBackPressed);
    SCREEN_SELECTOR("btnExCancelPressed", btnExCancelPressed);
    SCREEN_SELECTOR("btnExcOKPressed", btnExcOKPressed);
    SCREEN_SELECTOR("btnClosePressed", btnClosePressed);
    SCREEN_SELECTOR("btnExcOKSucPressed", btnExcOKSucPressed);
    SCREEN_SELECTOR("cartPress", cartPress);
    return nullptr;
}

bool ZylChooseScene::onAssignMember(kv::Ref* target, const char* name, kv::Node* node) {
    SCREEN_MEMBER("labelExp", kv::Label, labelExp);
    SCREEN_MEMBER("labelTotalCredits", kv::Label, labelTotalCredits);
    SCREEN_MEMBER("labelLevel", kv::Label, labelLevel);
    SCREEN_MEMBER("labelBonusTime", kv::Label, labelBonusTime);
    SCREEN_MEMBER("labelExResult", kv::Label, labelExResult);
    SCREEN_MEMBER("labelNum", kv::Label, labelNum);
    SCREEN_MEMBER("layerExchange", kv::Layer, layerExchange);
    SCREEN_MEMBER("layerNoExchange", kv::Layer, layerNoExchange);
    SCREEN_MEMBER("layerExchangeSuc", kv::Layer, layerExchangeSuc);
    SCREEN_MEMBER("btnExchange", kv::MenuItemImage, btnExchange);
    SCREEN_MEMBER("btnBack", kv::MenuItemImage, btnBack);
    SCREEN_MEMBER("btnCart", kv::MenuItemImage, btnCart);
    SCREEN_MEMBER("expBar", kv::Sprite, expBar);
    SCREEN_MEMBER("numSprite", kv::Sprite, numSprite);
    SCREEN_MEMBER("bonusTimerSprite", kv::Sprite, bonusTimerSprite);
    SCREEN_MEMBER("bonusNoneSprite", kv::Sprite, bonusNoneSprite);
    return false;
}

// Builds the geometry from the configuration on each call, so there is no stored copy to keep in
// step.
ChooseCarousel ZylChooseScene::carousel() const {
    const Config& config = ScreenServices::record();
    ChooseCarousel c;
    c.centerX = config.getChooseItemCenterPos().x;
    c.width = float(config.getChooseItemWidth());
    c.spaces = float(config.getChooseItemSpacesX());
    return c;
}

kv::Vec2 ZylChooseScene::centerPos() const { return ScreenServices::record().getChooseItemCenterPos(); }

void ZylChooseScene::setLabel(kv::Label* label, int value) {
    if (!label) return;
    char text[24];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

void ZylChooseScene::setExpLabel(int exp) {
    if (!labelExp) return;
    Config* config = ScreenServices::config();
    char text[48];
    // Without a configuration the maximum reads 0, for example "120 / 0".
    std::snprintf(text, sizeof text, "%d / %d", exp, config ? config->getCurLevelExpMax() : 0);
    labelExp->setString(text);
}

void ZylChooseScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {
    setTouchEnabled(true);
    setMouseScrollEnabled(true);
    // Both atlases go into the frame cache before initWithImage() creates the dots and items.
    ScreenServices::addAtlas("choose_page_plist", "choose_page_png");
    ScreenServices::addAtlas("choose_page_item_plist", "choose_page_item_png");

    GameApp* app = ScreenServices::app();
    if (app) app->checkSupportIAB();
    if (btnCart) btnCart->setVisible(true);
    if (labelNum) labelNum->setVisible(false);
    if (numSprite) numSprite->setVisible(false);
    if (app) app->getGoodsItemNumber();

    initWithImage();

    if (RecommendLayer* banner = RecommendLayer::create()) {
        banner->setName("recommendLayer");
        banner->getCurAppInfo();
        addChild(banner, 1);
    }
}

void ZylChooseScene::initWithImage() {
    const Config& config = ScreenServices::record();
    const kv::Vec2 first = config.getChooseSolidStartPos();
    const int spacing = config.getChooseSolidSpaces();
    for (int i = 1; i <= 8; ++i) {
        PagePoint* dot = PagePoint::create();
        if (!dot) continue;
        dot->setName("choosePoint" + std::to_string(i));
        // With a start x of 100 and a spacing of 20, dot 3 sits at 140.
        dot->setPosition(first.x + float((i - 1) * spacing), first.y);
        addChild(dot);
        points[i - 1] = dot;
    }
    changePointTexuture();

    const kv::Vec2 c = centerPos();
    const float m = carousel().step();
    for (const VariantRules& variant : VariantRules::all()) {
        const int i = variant.number();
        MenuSprite* item = MenuSprite::create(ScreenServices::res(variant.pictures.chooserOpen),
                                              ScreenServices::res(variant.pictures.chooserLocked), this,
                                              static_cast<MenuSprite::Handler>(&ZylChooseScene::itemGamePlayPressed));
        if (!item) continue;
        // The tag carries the variant's id, which itemGamePlayPressed() turns into the game to
        // open. The array slot comes from number() instead, which has to lie between 1 and 8.
        item->setTag(variant.id);
        item->setName("chooseItem" + std::to_string(i));
        addChild(item);
        // Item 8 starts one step left of the centre instead of seven steps right, so item 1 has a
        // neighbour on both sides. With a centre of 400 and a step of 200, item 2 is at 600, item
        // 3 at 800 and item 8 at 200.
        if (i == 8)
            item->setPosition(c.x - m, c.y);
        else
            item->setPosition(c.x + float(i - 1) * m, c.y);
        items[i - 1] = item;
    }
}

// Opens all dots first and then locks those of games 2 to 8 that lack the unlock flag, so a game
// unlocked since the last call changes back. Game 1 is not locked here, and without game states
// all the others are.
void ZylChooseScene::changePointTexuture() {
    GameStates* states = ScreenServices::states();
    for (PagePoint* dot : points)
        if (dot) dot->setType(POINT_OPEN);
    for (int i = 2; i <= 8; ++i)
        if (points[i - 1] && !(states && states->getUnlockIndex(i))) points[i - 1]->setType(POINT_LOCK);
}

// Applies the same rule as changePointTexuture() to the items; a change to one belongs in the
// other too, or dots and items would disagree.
void ZylChooseScene::changeItemTexture() {
    GameStates* states = ScreenServices::states();
    for (MenuSprite* item : items)
        if (item) item->setIsLock(false);
    for (int i = 2; i <= 8; ++i)
        if (items[i - 1] && !(states && states->getUnlockIndex(i))) items[i - 1]->setIsLock(true);
}

void ZylChooseScene::onEnter() {
    kv::Layer::onEnter();
    scheduleUpdate();
    GameApp* app = ScreenServices::app();
    if (app && app->getisMusicOn()) app->playBackgroundSound();
    GameStates* states = ScreenServices::states();
    // The centre game is stored whenever the carousel comes to rest, so coming back from a table
    // shows the same game again.
    centerIndex = states ? states->getChooseCenter() : 1;
    changeItemPosWith(centerIndex);
    changePointTexuture();
    updateSoildTexture(centerIndex);
    changeItemTexture();
    // Writes the balance into the credits label before bonusMoney() stores a grant that is due, so
    // the label starts from the old balance and can count up.
    loadGameStates();
    bonusMoney();
    ScreenServices::showBanner();
}

void ZylChooseScene::onExit() {
    kv::Layer::onExit();
    unscheduleUpdate();
}

void ZylChooseScene::loadGameStates() {
    GameStates* states = ScreenServices::states();
    if (!states) return;
    const int limit = ScreenServices::record().getLevelFifteenLimit();
    // Takes at most one level per call and keeps the rest: with a limit of 1000, 1250 experience
    // becomes one level more and 250 left over.
    if (states->getEXP() >= limit) {
        states->setLevel(Saturating::add(states->getLevel(), 1));
        states->setEXP(Saturating::sub(states->getEXP(), limit));
    }
    const int exp = states->getEXP();
    setExpLabel(exp);
    setLabel(labelLevel, states->getLevel());
    setLabel(labelTotalCredits, states->getMoney());
    updateExpBar(exp);
}

void ZylChooseScene::updateExpBar(int exp) {
    if (!expBar) return;
    Config* config = ScreenServices::config();
    const int max = config ? config->getCurLevelExpMax() : 0;
    // 250 of 1000 gives a quarter of the bar. A maximum of 0 shows a full bar instead of dividing
    // by zero, and experience above the maximum is cut to full width.
    float scale = max > 0 ? float(exp) / float(max) : 1.0f;
    if (scale > 1.0f) scale = 1.0f;
    expBar->setScaleX(scale);
}

// Carousel

void ZylChooseScene::moveDistance(const kv::Vec2& delta) {
    // Shifts every item by the same delta.x and wraps the result, so the items keep their spacing
    // as the ring turns. delta.y is not used.
    const ChooseCarousel c = carousel();
    for (MenuSprite* item : items) {
        if (!item) continue;
        const float x = c.wrap(item->getPositionX() + delta.x);
        item->setPositionX(x);
        // Only items near the centre are restyled; the others keep the opacity and scale they had
        // last.
        if (c.nearCentre(x)) {
            item->setOpacity(c.opacityAt(x));
            item->setScale(c.scaleAt(x));
        }
    }
}

void ZylChooseScene::changeItemPosWith(int index) {
    // Index 1 gives a shift of 0, since initWithImage() already puts item 1 in the centre. The
    // zero move still runs, because moveDistance() is what gives the items near the centre their
    // opacity and scale.
    MenuSprite* item = index >= 2 && index <= 8 ? items[index - 1] : nullptr;
    moveDistance(kv::Vec2(item ? centerPos().x - item->getPositionX() : 0.0f, 0));
}

void ZylChooseScene::stopAssignPosition() {
    float xs[8];
    // An empty slot gets a position far off any screen, so it is not picked as the nearest.
    for (int k = 0; k < 8; ++k) xs[k] = items[k] ? items[k]->getPositionX() : 1e9f;
    float b = 0;
    ChooseCarousel::nearest(xs, centerPos().x, &b);
    // b is the signed shift that would bring the nearest item to the centre. From 12 points away
    // the carousel moves 5, then 5, then the last 2, one move per frame, and only that last move
    // counts as coming to rest.
    if (b >= kSnapStep) {
        moveDistance(kv::Vec2(kSnapStep, 0));
    } else if (b <= -kSnapStep) {
        moveDistance(kv::Vec2(-kSnapStep, 0));
    } else {
        moveDistance(kv::Vec2(b, 0));
        // Must follow the final move, as it looks for an item lying exactly on the centre.
        setCenterItem();
        updateSoildTexture(centerIndex);
        velocity = kv::Vec2();
    }
}

void ZylChooseScene::setCenterItem() {
    // The comparison is exact: while no item lies precisely on the centre, centerIndex keeps its
    // former value.
    const float cx = centerPos().x;
    for (int k = 1; k <= 8; ++k)
        if (items[k - 1] && items[k - 1]->getPositionX() == cx) centerIndex = k;
    // This runs on every frame at rest, so the stored centre is written only when it differs.
    if (GameStates* states = ScreenServices::states())
        if (states->getChooseCenter() != centerIndex) states->setChooseCenter(centerIndex);
}

void ZylChooseScene::updateSoildTexture(int index) {
    if (index < 1 || index > 8) return;
    for (int k = 1; k <= 8; ++k)
        if (points[k - 1]) points[k - 1]->setIsSelected(k == index);
}

bool ZylChooseScene::insideTouchArea(const kv::Vec2& scenePoint) const {
    // touchArea is in this layer's coordinates, so the scene point is converted first.
    return touchArea.containsPoint(convertToNodeSpace(scenePoint));
}

bool ZylChooseScene::onTouchBegan(kv::Touch* touch, kv::Event*) {
    isMoved = false;
    // Refusing the touch keeps the carousel still behind an open dialog or the unlock offer.
    if ((layerNoExchange && layerNoExchange->isVisible()) || (layerExchange && layerExchange->isVisible()) ||
        (layerExchangeSuc && layerExchangeSuc->isVisible()) || isUnlockOpen)
        return false;
    trackedTouch = touch->getID();
    startPoint = lastPoint = endPoint = touch->getLocation();
    if (!insideTouchArea(touch->getLocation())) return false;
    // frameClock is the sum of the update() steps, so gestures are timed in whole frames.
    startTime = frameClock;
    return true;
}

void ZylChooseScene::onTouchMoved(kv::Touch* touch, kv::Event*) {
    trackedTouch = touch->getID();
    const kv::Vec2 p = touch->getLocation();
    const float dx = p.x - lastPoint.x;
    // lastPoint stays put below the threshold, so small moves add up: 3 points and then 3 more
    // make 6 and pass the limit of 5.
    if (dx > -kMoveThreshold && dx < kMoveThreshold) return;
    isMoved = true;
    if (insideTouchArea(p)) {
        // The carousel runs at twice the finger's pace: 8 points of finger travel move it by 16 in
        // the next update(). A second move before that frame replaces the value instead of adding
        // to it.
        velocity = kv::Vec2(2 * dx, 0);
        lastPoint = p;
        isDragged = true;
    }
}

void ZylChooseScene::onTouchEnded(kv::Touch* touch, kv::Event*) {
    endPoint = touch->getLocation();
    if (touch->getID() == trackedTouch) {
        endTime = frameClock;
        const double elapsedMs = (endTime - startTime) * 1000.0;
        const double distance = double(endPoint.x - startPoint.x);
        // A release in the frame of its touch-down has no measurable speed.
        const double speed = elapsedMs > 0 ? std::fabs(distance / elapsedMs) : 0.0;
        // A swipe of 90 points in 100 ms has a speed of 0.9 and passes the limit of 0.6. The
        // carousel then gets one more push, by the distance from the last point it followed to the
        // release.
        if (speed >= kSwipeSpeed) {
            isTap = false;
            velocity = kv::Vec2(endPoint.x - lastPoint.x, 0);
        }
        // A move straight out of the touch area sets no drag and so still counts as a tap here;
        // itemGamePlayPressed() turns it down through isMoved. The tap itself waits for the next
        // update().
        if (!isDragged) isTap = true;
        isDragged = false;
    }
    lastPoint = kv::Vec2();
}

void ZylChooseScene::itemGamePlayIsTap() {
    for (int i = 1; i <= 8; ++i) {
        MenuSprite* item = items[i - 1];
        if (!item) continue;
        const kv::Size size = item->getContentSize();
        const kv::Vec2 p = item->getPosition();
        // The box is centred on the item's position and uses its unscaled size: an item of 200 by
        // 300 at (400, 300) covers x from 300 to 500 and y from 150 to 450.
        const kv::Rect box(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height);
        // Only the centred game reacts, so a tap on a neighbour that shows at the side does
        // nothing.
        if (box.containsPoint(convertToNodeSpace(endPoint)) && i == centerIndex) item->activate();
    }
}

void ZylChooseScene::itemGamePlayPressed(kv::Ref* sender) {
    // No game once the chooser is on its way back to the home screen.
    if (isMoved || leaving) return;
    auto* item = dynamic_cast<MenuSprite*>(sender);
    if (!item) return;
    // A locked game leads to the unlock offer and does not open.
    if (item->getIsLock()) {
        openUnlockOffer();
        return;
    }
    ScreenServices::click();
    // The grant is already stored in full, so only its count-up is dropped. Left above zero, the
    // rest would be added to the balance a second time by bonusMoney() when onEnter() runs on the
    // way back.
    bonusPending = 0;
    // The chooser stays underneath the pushed table, and its onEnter() refreshes everything when
    // the table is popped.
    kv::Director::getInstance()->pushScene(ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE(item->getTag())));
}

void ZylChooseScene::update(float dt) {
    frameClock += dt;
    // A requested move is used once and cleared. In a frame without one, the carousel glides on
    // towards the nearest item.
    if (velocity.x == 0) {
        stopAssignPosition();
    } else {
        moveDistance(velocity);
        velocity = kv::Vec2();
    }
    // Comes after the movement, so the hit test works with this frame's positions.
    if (isTap) {
        itemGamePlayIsTap();
        isTap = false;
    }
    // This count-up and the one after an exchange share shownMoney and countFrames, so a change to
    // one has to take the other into account.
    updateBonusTime(dt);
    changeNumberAfterExchange();

    GameApp* app = ScreenServices::app();
    if (!app) return;
    app->checkSupportIAB();
    const int goods = app->goodsItemNumber;
    if (goods < 1) {
        if (labelNum) labelNum->setVisible(false);
        if (numSprite) numSprite->setVisible(false);
    } else {
        if (labelNum) labelNum->setVisible(true);
        if (numSprite) numSprite->setVisible(true);
        setLabel(labelNum, goods);
    }
    GameStates* states = ScreenServices::states();
    // The flag stays set until the stored balance is above the one on the label. With 500 shown
    // and 1500 stored, it is cleared and the label jumps to 1500.
    if (states && app->paySucceeded >= 1 && labelTotalCredits &&
        std::atoi(labelTotalCredits->getString().c_str()) < states->getMoney()) {
        app->paySucceeded = 0;
        setLabel(labelTotalCredits, states->getMoney());
    }
}

// Buttons and keys

void ZylChooseScene::btnBackPressed(kv::Ref*) {
    // The pop happens on the next frame: a second back in this frame would pop the home
    // screen too and end the game.
    if (leaving) return;
    leaving = true;
    ScreenServices::click();
    kv::Director::getInstance()->popScene();
}

void ZylChooseScene::cartPress(kv::Ref*) {
    ScreenServices::click();
    if (GameApp* app = ScreenServices::app()) app->openCoinCar();
}

bool ZylChooseScene::onMouseScroll(float dy, const kv::Vec2&, kv::Event*) {
    // Refuses the wheel in the same states as a touch, and a dy of 0, which has no direction.
    if ((layerNoExchange && layerNoExchange->isVisible()) || (layerExchange && layerExchange->isVisible()) ||
        (layerExchangeSuc && layerExchangeSuc->isVisible()) || isUnlockOpen || dy == 0)
        return false;
    // One notch turns one game: past half a step, the snap glides the rest of the way.
    moveDistance(kv::Vec2((dy > 0 ? 1.0f : -1.0f) * carousel().step() * 0.55f, 0));
    // Drops a pending drag, so the next update() starts to snap. With a step of 200 the notch
    // moves 110, which leaves the next game 90 from the centre and the old one 110, so the next
    // one is nearest.
    velocity = kv::Vec2();
    return true;
}

void ZylChooseScene::onKeyReleased(int keyCode, kv::Event*) {
    const bool enter = keyCode == kv::kKeyEnter || keyCode == kv::kKeySpace;
    // The open offer has first claim on the keys; after it, exchangeState decides which dialog, if
    // any, they serve.
    if (isUnlockOpen) {
        // Enter takes the offer as its Unlock button would; any other key lets it go.
        if (enter) {
            unlockTouchEvent(nullptr, kv::PushButton::kTouchEnded);
            return;
        }
        if (unlockOffer) unlockOffer->removeFromParentAndCleanup(true);
        // No button of the offer is running its handler here, so the reference is released
        // directly rather than through autorelease().
        KV_SAFE_RELEASE_NULL(unlockOffer);
        isUnlockOpen = false;
        return;
    }
    if (enter) {
        // Stands for the confirming button of whichever dialog is open, or for a tap on the
        // centred game when none is.
        switch (exchangeState) {
        case kExchangeNone: pickCentreGame(); break;
        case kExchangeOffer: btnExcOKPressed(nullptr); break;
        case kExchangeDone: btnExcOKSucPressed(nullptr); break;
        case kExchangeNothing: btnClosePressed(nullptr); break;
        default: break;
        }
        return;
    }
    if (keyCode == kv::kKeyLeft || keyCode == kv::kKeyRight) {
        // One press turns one game, as a wheel notch does: Right brings the next one in.
        if (exchangeState == kExchangeNone && !leaving)
            onMouseScroll(keyCode == kv::kKeyLeft ? 1.0f : -1.0f, kv::Vec2(), nullptr);
        return;
    }
    if (keyCode != kv::kKeyBack) return;
    // Differs from Enter in two states: with no dialog open it leaves the chooser, and an offered
    // exchange is cancelled instead of made.
    switch (exchangeState) {
    case kExchangeNone: btnBackPressed(nullptr); break;
    case kExchangeOffer: btnExCancelPressed(nullptr); break;
    case kExchangeDone: btnExcOKSucPressed(nullptr); break;
    case kExchangeNothing: btnClosePressed(nullptr); break;
    default: break;
    }
}

void ZylChooseScene::pickCentreGame() {
    if (leaving || centerIndex < 1 || centerIndex > 8 || !items[centerIndex - 1]) return;
    // Only once the carousel has come to rest on it: the game in the middle is the one shown.
    if (items[centerIndex - 1]->getPositionX() != centerPos().x) return;
    // An earlier drag leaves isMoved set, and itemGamePlayPressed() would then ignore the
    // activation.
    isMoved = false;
    items[centerIndex - 1]->activate();
}

// Unlocking

// The layout's places of the offer and its buttons.
static const char* const kUnlockOfferAt = "unlockOfferAt";
static const char* const kUnlockCancelAt = "unlockCancelAt";
static const char* const kUnlockBuyAt = "unlockBuyAt";

const std::vector<std::string>& ZylChooseScene::places() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {kUnlockOfferAt, kUnlockCancelAt, kUnlockBuyAt};
    return names;
}

kv::Vec2 ZylChooseScene::place(const char* name) {
    kv::Node* node = findNodeByName(name);
    // A place the layout does not hold gives a default Vec2 instead of failing.
    return node ? node->getPosition() : kv::Vec2();
}

void ZylChooseScene::openUnlockOffer() {
    if (isUnlockOpen) return;
    isUnlockOpen = true;
    unlockOffer = kv::Sprite::create("bg_unlock.png");
    // A reference of its own besides the parent's, which each way of closing the offer has to give
    // back.
    unlockOffer->retain();
    unlockOffer->setName("unlockOffer");
    unlockOffer->setAnchorPoint(kv::Vec2(0.5f, 0.5f));
    unlockOffer->setPosition(place(kUnlockOfferAt));
    // Order 2 puts the offer above the recommendation banner and the exchange dialogs, which use
    // 1.
    addChild(unlockOffer, 2);

    kv::PushButton* cancel = kv::PushButton::create("btn_cancel.png", "btn_cancel_on.png", "btn_cancel.png");
    cancel->setName("unlockCancel");
    cancel->addTouchEventListener([this](kv::Ref* s, int type) { cancelTouchEvent(s, type); });
    cancel->setAnchorPoint(kv::Vec2(0.5f, 0.5f));
    // The cancel button is a child of the offer, so the place is read in the offer's coordinates.
    cancel->setPosition(place(kUnlockCancelAt));
    unlockOffer->addChild(cancel);

    kv::PushButton* unlock = kv::PushButton::create("btn_unlock.png", "btn_unlock_on.png", "btn_unlock.png");
    unlock->setName("unlockBuy");
    unlock->addTouchEventListener([this](kv::Ref* s, int type) { unlockTouchEvent(s, type); });
    unlock->setAnchorPoint(kv::Vec2(0.5f, 0.5f));
    unlock->setPosition(place(kUnlockBuyAt));
    unlockOffer->addChild(unlock);
}

void ZylChooseScene::unlockTouchEvent(kv::Ref*, int type) {
    // The listener is called with a touch type, and only the end of the touch acts.
    if (type != kv::PushButton::kTouchEnded) return;
    GameStates* states = ScreenServices::states();
    if (!states) return;
    const int balance = states->getMoney();
    // For whole numbers this means at least the price: a balance equal to kUnlockPrice is enough
    // and leaves 0, one credit less is not.
    if (balance > kUnlockPrice - 1) {
        states->setMoney(balance - kUnlockPrice);
        const int k = centerIndex;
        if (k >= 2 && k <= 8) {
            // Item and dot are changed directly, so the game shows as open without waiting for the
            // next onEnter().
            if (items[k - 1]) items[k - 1]->setIsLock(false);
            if (points[k - 1]) points[k - 1]->setType(POINT_OPEN);
        }
        states->setUnlockIndex(k, true);
        isUnlockOpen = false;
        // The button belongs to the offer: keep both alive until this handler returns.
        if (unlockOffer) {
            // Balances the retain() of openUnlockOffer(), only later than a plain release would.
            unlockOffer->autorelease();
            unlockOffer->removeFromParentAndCleanup(true);
            unlockOffer = nullptr;
        }
    } else {
        // Too low a balance leaves the offer open, so the player can unlock after buying credits.
        ScreenServices::click();
        if (GameApp* app = ScreenServices::app()) app->buyChips();
    }
    setLabel(labelTotalCredits, states->getMoney());
}

void ZylChooseScene::cancelTouchEvent(kv::Ref*, int type) {
    if (type != kv::PushButton::kTouchEnded) return;
    ScreenServices::click();
    if (unlockOffer) {
        // Deferred as in unlockTouchEvent(), since this handler runs for a button inside the
        // offer.
        unlockOffer->autorelease();
        unlockOffer->removeFromParentAndCleanup(true);
        unlockOffer = nullptr;
    }
    isUnlockOpen = false;
}

// Exchange

void ZylChooseScene::btnExchangePressed(kv::Ref*) {
    GameStates* states = ScreenServices::states();
    if (!states) return;
    const int exp = states->getEXP();
    // The division drops the remainder, so only whole credits are offered. If a credit cost 100,
    // 250 experience would give 2 credits for 200 and keep 50.
    coinsToGet = exp / kExpPerCredit;
    expToSpend = coinsToGet * kExpPerCredit;
    // The labels count on from these values, taken before the exchange changes the stored ones.
    shownExp = exp;
    shownMoney = states->getMoney();
    if (labelExResult) {
        char text[48];
        std::snprintf(text, sizeof text, "%d %s", coinsToGet, coinsToGet > 1 ? "coins" : "coin");
        labelExResult->setString(text);
        labelExResult->setColor(kv::Color3B{255, 255, 255});
    }
    kv::Layer* dialog = coinsToGet >= 1 ? layerExchange : layerNoExchange;
    exchangeState = coinsToGet >= 1 ? kExchangeOffer : kExchangeNothing;
    if (dialog) {
        dialog->setVisible(true);
        dialog->setLocalZOrder(1);
    }
    // Touch and both buttons stay off while a dialog is up; closeExchange() turns all three on
    // again.
    setTouchEnabled(false);
    if (btnExchange) btnExchange->setEnabled(false);
    if (btnBack) btnBack->setEnabled(false);
}

void ZylChooseScene::btnExcOKPressed(kv::Ref*) {
    ScreenServices::click();
    GameStates* states = ScreenServices::states();
    if (layerExchangeSuc) {
        layerExchangeSuc->setVisible(true);
        layerExchangeSuc->setLocalZOrder(1);
    }
    if (states) {
        // The stored values are final from here on; stepsLeft only drives the labels.
        states->setEXP(Saturating::sub(states->getEXP(), expToSpend));
        states->setMoney(Saturating::add(states->getMoney(), coinsToGet));
    }
    stepsLeft = coinsToGet;
    // With both amounts cleared, a repeated OK would exchange nothing.
    coinsToGet = expToSpend = 0;
    if (layerExchange) layerExchange->setVisible(false);
    exchangeState = kExchangeDone;
}

// The common end of the three exchange dialogs. The labels may still be counting afterwards,
// because update() works off stepsLeft whether or not a dialog is open.
void ZylChooseScene::closeExchange(kv::Node* layer) {
    ScreenServices::click();
    if (layer) layer->setVisible(false);
    setTouchEnabled(true);
    if (btnExchange) btnExchange->setEnabled(true);
    if (btnBack) btnBack->setEnabled(true);
    exchangeState = kExchangeNone;
}

void ZylChooseScene::btnExCancelPressed(kv::Ref*) { closeExchange(layerExchange); }
void ZylChooseScene::btnClosePressed(kv::Ref*) { closeExchange(layerNoExchange); }
void ZylChooseScene::btnExcOKSucPressed(kv::Ref*) { closeExchange(layerExchangeSuc); }

void ZylChooseScene::changeNumberAfterExchange() {
    if (stepsLeft < 1) return;
    --stepsLeft;
    // Each frame shows one credit more and the experience it cost less.
    shownExp -= kExpPerCredit;
    shownMoney = Saturating::add(shownMoney, 1);
    setLabel(labelTotalCredits, shownMoney);
    setExpLabel(shownExp);
    // Keeps a large exchange short: starting from a count of 0, 25 credits show nine single steps,
    // and the tenth frame jumps to the stored values and ends the run.
    if (++countFrames == 10) {
        GameStates* states = ScreenServices::states();
        stepsLeft = 0;
        countFrames = 0;
        if (states) {
            shownExp = states->getEXP();
            shownMoney = states->getMoney();
        }
        setLabel(labelTotalCredits, shownMoney);
        setExpLabel(shownExp);
    }
    updateExpBar(shownExp);
}

// Hourly bonus

void ZylChooseScene::bonusMoney() {
    GameStates* states = ScreenServices::states();
    if (!states) return;
    // Taken before a grant is stored, both as the start of the count-up and as the base the grant
    // is added to below.
    shownMoney = states->getMoney();
    current.update();
    const long now = static_cast<long>(current.when);
    // Never granted: the first hour starts now. A last grant in the future (the clock was set
    // back) stays where it is, so the time set back is waited out; only the last reward time
    // is pulled back to now.
    if (states->getLastBonusTime() == 0) states->setLastBonusTime(now);
    if (states->getlastRewardTime() > now) states->setlastRewardTime(now);

    const int perHour = ScreenServices::record().getPerHourRewardMoney();
    const int maxMoney = ScreenServices::record().getMaxRewardMoney();
    const HourlyBonus::Result result =
        HourlyBonus::check(current, states->getLastBonusTime(), states->getMoney(), perHour, maxMoney);
    countdown = result.countdown;
    if (result.granted) {
        bonusPending = result.grant;
        // The next hour runs from now, not from the moment the bonus fell due.
        states->setLastBonusTime(now);
    }
    if (labelBonusTime) labelBonusTime->setString(HourlyBonus::checkLabel(countdown));

    // The whole grant is stored at once (the label counts up afterwards). At the cap this check
    // runs every frame, so nothing is written unless a value changes.
    if (bonusPending > 0) states->setMoney(Saturating::add(shownMoney, bonusPending));
    // The high score follows the balance, so a bonus can raise it as well.
    if (states->getMoney() > states->getHighScore()) states->setHighScore(states->getMoney());
    showBonusDue();
}

void ZylChooseScene::showBonusDue() {
    GameStates* states = ScreenServices::states();
    const int maxMoney = ScreenServices::record().getMaxRewardMoney();
    // The minutes always show; at the cap the caption beside them notes that free credits
    // come only below it.
    const bool capped = states && states->getMoney() >= maxMoney;
    if (labelBonusTime) labelBonusTime->setVisible(true);
    if (bonusTimerSprite) bonusTimerSprite->setVisible(!capped);
    if (bonusNoneSprite) bonusNoneSprite->setVisible(capped);
}

void ZylChooseScene::updateBonusTime(float dt) {
    // Between two clock checks the countdown runs on frame time; bonusMoney() sets it from the
    // clock again.
    if (HourlyBonus::isRunning(Saturating::toInt(countdown))) countdown -= dt;
    const int t = Saturating::toInt(countdown);
    std::string text = HourlyBonus::runningLabel(t);
    if (text.empty()) {
        // Skipped while a grant is being counted up, because bonusMoney() would add what is left
        // of bonusPending to the balance again.
        if (bonusPending <= 0) bonusMoney();
        // Overwrites what bonusMoney() may just have put on the label; the next frame shows the
        // new countdown.
        text = "00";
    }
    if (labelBonusTime) labelBonusTime->setString(text);
    showBonusDue();

    if (bonusPending > 0) {
        // Counts the label up by one credit per frame; the balance itself was stored by
        // bonusMoney().
        --bonusPending;
        shownMoney = Saturating::add(shownMoney, 1);
        setLabel(labelTotalCredits, shownMoney);
        // Starting from a count of 0, a grant of 500 shows 99 single steps, and the hundredth
        // frame jumps to the stored balance.
        if (++countFrames == 100) {
            bonusPending = 0;
            countFrames = 0;
            if (GameStates* states = ScreenServices::states()) setLabel(labelTotalCredits, states->getMoney());
        }
    }
}
