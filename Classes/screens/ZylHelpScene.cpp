#include "Classes/screens/ZylHelpScene.h"

#include <string>

#include "Classes/app/GameApp.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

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

void ZylHelpScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {
    setTouchEnabled(true);
    GameApp* app = ScreenServices::app();
    if (versionLabel) versionLabel->setString("V" + (app ? app->getCurrentAppVersion() : std::string()));
    ScreenServices::showBanner();
}

bool ZylHelpScene::onTouchBegan(kv::Touch*, kv::Event*) {
    if (touched || closing) return false;
    touched = true;
    return true;
}

void ZylHelpScene::onTouchEnded(kv::Touch*, kv::Event*) { close(); }

void ZylHelpScene::onKeyReleased(int, kv::Event*) { close(); }

void ZylHelpScene::close() {
    if (closing) return;
    closing = true;
    kv::Director::getInstance()->popScene();
}
