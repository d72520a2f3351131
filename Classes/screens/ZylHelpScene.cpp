/*
 * Shows the app's version, adds a button to the strategy charts, and pops itself on a completed
 * touch or a key. versionLabel has to be bound before onNodeLoaded writes to it. Two flags steer
 * the input: touched lets a single touch claim the screen, and closing makes the pop happen once
 * and blocks the button while the screen goes away.
 */
#include "Classes/screens/ZylHelpScene.h"
#include "Classes/app/GameFonts.h"

#include <string>

#include "Classes/app/GameApp.h"
#include "Classes/cards/rules/PlayLevelType.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/screens/ZylStrategyScene.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"

ZylHelpScene::~ZylHelpScene() { KV_SAFE_RELEASE_NULL(versionLabel); }

bool ZylHelpScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylHelpScene");
    setKeypadEnabled(true);
    return true;
}

std::function<void(kv::Ref*)> ZylHelpScene::onResolveMenuSelector(kv::Ref*, const char*) { return nullptr; }

bool ZylHelpScene::onAssignMember(kv::Ref* target, const char* name, kv::Node* node) {
    SCREEN_MEMBER("versionLabel", kv::Label, versionLabel);
    return false;
}

const std::vector<std::string>& ZylHelpScene::places() {
    static const std::vector<std::string> names = {"helpStrategyAt"};
    return names;
}

void ZylHelpScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {
    setTouchEnabled(true);
    GameApp* app = ScreenServices::app();
    if (versionLabel) versionLabel->setString("V" + (app ? app->getCurrentAppVersion() : std::string()));
    // The Strategy screen's way in, beside the version line.
    const kv::Node* place = findNodeByName("helpStrategyAt");
    // The menu's name doubles as the marker that the button exists, so a second load adds none.
    // Without the placing node, strategyButton stays null.
    if (!getChildByName("helpMenu") && place) {
        strategyButton = ScreenLayout::addPlacedButton(
            this, *place, "STRATEGY CHARTS", 14, "btnHelpStrategy", "helpMenu", [this](kv::Ref*) {
                if (closing) return;
                ScreenServices::click();
                // This screen stays on the stack under the charts; a claim left set here would
                // make onTouchBegan refuse touches after the return.
                touched = false;
                kv::Director::getInstance()->pushScene(ZylStrategyScene::scene(lastVariant(), true));
            });
    }
    ScreenServices::showBanner();
}

int ZylHelpScene::lastVariant() const { return PLAY_LEVEL_JACKS_OR_BETTER; }

bool ZylHelpScene::onTouchBegan(kv::Touch* touch, kv::Event*) {
    if (touched || closing) return false;
    // The button's own touch.
    if (strategyButton && strategyButton->getBoundingBox().containsPoint(touch->getLocation())) return false;
    touched = true;
    return true;
}

void ZylHelpScene::onTouchEnded(kv::Touch*, kv::Event*) { close(); }

void ZylHelpScene::onKeyReleased(int, kv::Event*) { close(); }

void ZylHelpScene::close() {
    // A key and a touch release can both arrive here; a second pop would take the screen below off
    // the stack too.
    if (closing) return;
    closing = true;
    kv::Director::getInstance()->popScene();
}
