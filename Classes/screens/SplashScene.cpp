/*
 * Builds the opening scene and hands over to the home scene through a keyed timer. scene()
 * installs the table's screen factories before it makes the layer, so they are in place before a
 * later screen can open the table.
 */
#include "Classes/screens/SplashScene.h"

#include "Classes/app/GameApp.h"
#include "Classes/screens/RootScene.h"
#include "Classes/screens/TableScreens.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
const char* const kRunMainKey = "splashRunMain";
}

kv::Scene* SplashScene::scene() {
    TableScreens::install();
    kv::Scene* scene = kv::Scene::create();
    // If the layer cannot be made, the scene is returned empty and no hand-over is scheduled.
    if (SplashScene* layer = SplashScene::create()) scene->addChild(layer);
    return scene;
}

bool SplashScene::init() {
    if (!kv::Layer::init()) return false;
    setName("SplashScene");
    const kv::Size win = kv::Director::getInstance()->getWinSize();
    kv::Sprite* picture = kv::Sprite::create("splash.png");
    picture->setName("splashPicture");
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture);
    if (GameApp* app = GameApp::getInstance()) app->showOrCloseAdMob(false, kv::Vec2(0, 0));
    schedule([this](float dt) { runMain(dt); }, kRunMainKey, 0.3f);
    return true;
}

void SplashScene::runMain(float) {
    // The timer goes first, so a further tick cannot replace the scene again.
    unschedule(kRunMainKey);
    kv::Director::getInstance()->replaceScene(RootScene::scene());
}
