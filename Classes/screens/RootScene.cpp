/*
 * Nests the home screen as outer scene, root layer, inner scene, home, with the root layer acting
 * as owner while the layout is read.
 */
#include "Classes/screens/RootScene.h"

#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ZylMainSceneLoader.h"
#include "engine/scene/Scene.h"

kv::Scene* RootScene::scene() {
    kv::Scene* scene = kv::Scene::create();
    if (RootScene* layer = RootScene::create()) scene->addChild(layer);
    return scene;
}

bool RootScene::init() {
    if (!kv::Layer::init()) return false;
    setName("RootScene");
    kv::Node* home = ScreenLayout::read("homescene", "ZylMainScene", ZylMainSceneLoader::loader(), this);
    kv::Scene* holder = kv::Scene::create();
    // Without a home screen the holder is not attached, yet init still succeeds.
    if (home) {
        holder->addChild(home);
        addChild(holder);
    }
    return true;
}
