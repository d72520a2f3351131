/*
 * Builds a scene whose single child is one opaque colour layer, with the name set on that layer.
 */
#include "Classes/app/AppSplashScene.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

kv::Scene* AppSplashScene::scene() {
    kv::Scene* scene = kv::Scene::create();
    kv::LayerColor* layer = kv::LayerColor::create(kv::Color4B{16, 72, 40, 255});
    layer->setName("AppSplashScene");
    scene->addChild(layer);
    return scene;
}
