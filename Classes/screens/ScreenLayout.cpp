#include "Classes/screens/ScreenLayout.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

kv::Node* ScreenLayout::read(const std::string& file, const std::string& className, kv::NodeLoader* loader,
                             kv::Ref* owner) {
    kv::NodeLoaderLibrary* library = kv::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    if (loader) library->registerNodeLoader(className, loader);
    kv::LayoutReader* reader = kv::LayoutReader::create(library);
    return reader->readNodeGraphFromFile(file, owner);
}

kv::Node* ScreenLayout::push(const std::string& file, const std::string& className, kv::NodeLoader* loader,
                             kv::Ref* owner) {
    kv::Node* screen = read(file, className, loader, owner);
    if (!screen) return nullptr;
    kv::Scene* scene = kv::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(screen);
    kv::Director::getInstance()->pushScene(scene);
    return screen;
}
