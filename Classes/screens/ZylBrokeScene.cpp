/*
 * Counts down to the hourly bonus and leads back to the chooser. The layout reader binds the
 * buttons and labels by name, then onNodeLoaded() takes the first reading. While the screen is on
 * stage, update() works out the remaining time afresh from the clock and the stored last bonus
 * time. The closing paths all go through leave(), whose flag lets the scene be popped only once.
 */
#include "Classes/screens/ZylBrokeScene.h"
#include "Classes/persistence/Saturating.h"

#include <string>

#include "Classes/app/GameApp.h"
#include "Classes/cards/Config.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/screens/HourlyBonus.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

ZylBrokeScene::~ZylBrokeScene() {
    KV_SAFE_RELEASE_NULL(bonusTimeLabel);
    KV_SAFE_RELEASE_NULL(btnCart);
    KV_SAFE_RELEASE_NULL(numSprite);
    KV_SAFE_RELEASE_NULL(labelNum);
}

bool ZylBrokeScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylBrokeScene");
    return true;
}

std::function<void(kv::Ref*)> ZylBrokeScene::onResolveMenuSelector(kv::Ref* target, const char* name) {
    SCREEN_SELECTOR("closePress", closePress);
    SCREEN_SELECTOR("moregamePressed", moregamePressed);
    SCREEN_SELECTOR("btnBugChipsPressed", btnBugChipsPressed);
    SCREEN_SELECTOR("cartPress", cartPress);
    return nullptr;
}

bool ZylBrokeScene::onAssignMember(kv::Ref* target, const char* name, kv::Node* node) {
    SCREEN_MEMBER("bonusTimeLabel", kv::Label, bonusTimeLabel);
    SCREEN_MEMBER("btnCart", kv::MenuItemImage, btnCart);
    SCREEN_MEMBER("labelNum", kv::Label, labelNum);
    SCREEN_MEMBER("numSprite", kv::Sprite, numSprite);
    return false;
}

void ZylBrokeScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {
    GameStates* states = ScreenServices::states();
    now.update();
    // One hour less the time since the last bonus: 600 s after it, 3000 remain. The subtraction is
    // done in long before the cast, because a float has too few digits to hold large clock values
    // to the second.
    bonusRemain = 3600.0f - float(static_cast<long>(now.when) - (states ? states->getLastBonusTime() : 0));
    GameApp* app = ScreenServices::app();
    if (app) app->checkSupportIAB();
    if (btnCart) btnCart->setVisible(true);
    if (labelNum) labelNum->setVisible(false);
    if (numSprite) numSprite->setVisible(false);
    if (app) app->getGoodsItemNumber();
    setKeypadEnabled(true);
    ScreenServices::showBanner();
}

void ZylBrokeScene::onEnter() {
    kv::Layer::onEnter();
    scheduleUpdate();
    ScreenServices::showBanner();
}

void ZylBrokeScene::onExit() {
    kv::Layer::onExit();
    unscheduleUpdate();
}

void ZylBrokeScene::update(float) {
    // The pop takes effect on the next frame, so an update that still arrives after leave() must
    // do nothing.
    if (leaving) return;
    GameStates* states = ScreenServices::states();
    now.update();
    bonusRemain = 3600.0f - float(static_cast<long>(now.when) - (states ? states->getLastBonusTime() : 0));
    // A plain cast of a float outside the range of int would be undefined, hence the saturating
    // conversion.
    const int t = Saturating::toInt(bonusRemain);
    std::string text = HourlyBonus::runningLabel(t);
    if (text.empty()) {
        // The bonus is due: back to the chooser, which grants it, unless the balance is capped.
        const int cap = ScreenServices::record().getMaxRewardMoney();
        // Below the cap the screen closes itself, and the return keeps the rest of the frame from
        // touching labels and badge.
        if (states && states->getMoney() < cap) {
            closedByTimer = true;
            unscheduleUpdate();
            leave();
            return;
        }
        // At the cap, or without game states, the screen stays open and fills the label itself,
        // since runningLabel() gave no text.
        char zero[16];
        std::snprintf(zero, sizeof zero, "0%d", (t % 3600) / 60);
        text = zero;
    }
    if (bonusTimeLabel) bonusTimeLabel->setString(text);

    GameApp* app = ScreenServices::app();
    if (!app) return;
    app->checkSupportIAB();
    // With three items the label reads "3"; with none, both the figure and its sprite are hidden.
    const bool badge = app->goodsItemNumber >= 1;
    if (badge && labelNum) labelNum->setString(std::to_string(app->goodsItemNumber));
    if (labelNum) labelNum->setVisible(badge);
    if (numSprite) numSprite->setVisible(badge);
}

bool ZylBrokeScene::leave() {
    if (leaving) return false;
    // Set before the pop, so a second tap or the timer cannot pop the scene underneath as well.
    leaving = true;
    kv::Director::getInstance()->popScene();
    return true;
}

void ZylBrokeScene::closePress(kv::Ref*) {
    if (leaving) return;
    ScreenServices::click();
    leave();
}

void ZylBrokeScene::moregamePressed(kv::Ref*) {
    ScreenServices::click();
    if (GameApp* app = ScreenServices::app()) app->openMoreGame();
}

void ZylBrokeScene::btnBugChipsPressed(kv::Ref*) {
    if (leaving) return;
    ScreenServices::click();
    // The pop is requested before the purchase starts, so the player comes back to the chooser and
    // not to this screen.
    leave();
    if (GameApp* app = ScreenServices::app()) app->buyChips();
}

void ZylBrokeScene::cartPress(kv::Ref*) {
    if (leaving) return;
    ScreenServices::click();
    leave();
    if (GameApp* app = ScreenServices::app()) app->openCoinCar();
}

// Takes the close button's path, so a key released while the screen is already leaving is ignored
// too.
void ZylBrokeScene::onKeyReleased(int, kv::Event*) { closePress(this); }
