/*
 * Writes the stored high score into a label and leaves on one claimed touch or a key. touched
 * admits a single touch, and closing keeps its release and a key from popping two scenes.
 */
#include "Classes/screens/ZylHighScoreScene.h"

#include <string>

#include "Classes/persistence/GameStates.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

ZylHighScoreScene::~ZylHighScoreScene() { KV_SAFE_RELEASE_NULL(highScoreLabel); }

bool ZylHighScoreScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylHighScoreScene");
    setKeypadEnabled(true);
    return true;
}

std::function<void(kv::Ref*)> ZylHighScoreScene::onResolveMenuSelector(kv::Ref*, const char*) { return nullptr; }

bool ZylHighScoreScene::onAssignMember(kv::Ref* target, const char* name, kv::Node* node) {
    SCREEN_MEMBER("highScoreLabel", kv::Label, highScoreLabel);
    return false;
}

void ZylHighScoreScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {
    setTouchEnabled(true);
    GameStates* states = ScreenServices::states();
    // Without a states object the label reads 0 instead of keeping the layout's own text.
    if (highScoreLabel) highScoreLabel->setString(std::to_string(states ? states->getHighScore() : 0));
    ScreenServices::showBanner();
}

bool ZylHighScoreScene::onTouchBegan(kv::Touch*, kv::Event*) {
    // touched is not cleared again, so the screen grants one claim in its lifetime.
    if (touched || closing) return false;
    touched = true;
    return true;
}

void ZylHighScoreScene::onTouchEnded(kv::Touch*, kv::Event*) { close(); }

void ZylHighScoreScene::onKeyReleased(int, kv::Event*) { close(); }

void ZylHighScoreScene::close() {
    // The flag goes up before the pop, so a later call returns at once.
    if (closing) return;
    closing = true;
    kv::Director::getInstance()->popScene();
}
