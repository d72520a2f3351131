/*
 * Runs a prompt with one button: its handler is looked up by name, and the first press clicks and
 * pops the running scene.
 */
#include "Classes/screens/ZylMinBetScene.h"

#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "engine/scene/Director.h"

bool ZylMinBetScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylMinBetScene");
    return true;
}

std::function<void(kv::Ref*)> ZylMinBetScene::onResolveMenuSelector(kv::Ref* target, const char* name) {
    SCREEN_SELECTOR("closeBtnPressed", closeBtnPressed);
    return nullptr;
}

bool ZylMinBetScene::onAssignMember(kv::Ref*, const char*, kv::Node*) { return false; }

void ZylMinBetScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {}

void ZylMinBetScene::closeBtnPressed(kv::Ref*) {
    // Only the first press gets through, since a second pop would also take away the scene
    // beneath.
    if (leaving) return;
    leaving = true;
    ScreenServices::click();
    kv::Director::getInstance()->popScene();
}
