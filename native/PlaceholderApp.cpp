/*
 * Builds one fixed scene at launch, a green layer under a "Kestravane" label, and stops or
 * restarts the director's animation as the application leaves or returns to the foreground.
 */
#include "native/PlaceholderApp.h"

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

bool PlaceholderApp::applicationDidFinishLaunching() {
    kv::Director* director = kv::Director::getInstance();
    director->setDesignResolutionSize(480, 800);
    director->setAnimationInterval(1.0 / 60);
    kv::Scene* scene = kv::Scene::create();
    scene->addChild(kv::LayerColor::create(kv::Color4B(20, 110, 50, 255)));
    // The font is picked by file presence: without DS-DIGIT.TTF the label takes the DejaVu path.
    const char* font = kv::FileUtils::shared().isFileExist("DS-DIGIT.TTF")
                           ? "DS-DIGIT.TTF"
                           : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    kv::Label* title = kv::Label::create("Kestravane", font, 48);
    title->setName("title");
    // Half of the 480 x 800 design size: 480 / 2 = 240, 800 / 2 = 400.
    title->setPosition(240, 400);
    scene->addChild(title, 1);
    director->runWithScene(scene);
    return true;
}

void PlaceholderApp::applicationDidEnterBackground() { kv::Director::getInstance()->stopAnimation(); }

void PlaceholderApp::applicationWillEnterForeground() { kv::Director::getInstance()->startAnimation(); }
