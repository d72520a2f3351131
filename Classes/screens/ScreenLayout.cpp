/*
 * Turns a layout file into a node tree, checks that the named nodes a screen relies on are there,
 * and can push the result as a scene of its own. push() goes through read(), so a screen that
 * lacks a required node does not reach the scene stack. ScreenPlaces serves positions and sizes
 * from such a tree, and addPlacedButton() sets a text button on the spot of a placeholder node.
 */
#include "Classes/screens/ScreenLayout.h"

#include <cstdio>
#include <utility>

#include "Classes/app/GameFonts.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"

kv::Node* ScreenLayout::read(const std::string& file, const std::string& className, kv::NodeLoader* loader,
                             kv::Ref* owner, const std::vector<std::string>& places) {
    // A new library for each read keeps one screen's class registration from reaching another.
    kv::NodeLoaderLibrary* library = kv::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    if (loader) library->registerNodeLoader(className, loader);
    kv::LayoutReader* reader = kv::LayoutReader::create(library);
    kv::Node* root = reader->readNodeGraphFromFile(file, owner);
    if (!root) return nullptr;
    // A screen placed from a node the file lacks would draw in the wrong place or take the
    // wrong touches: it does not open, and every missing name is reported.
    const std::vector<std::string> missing = missingPlaces(root, places);
    for (const std::string& name : missing)
        std::fprintf(stderr, "[layout] %s.layout: no node '%s' (the screen reads its position)\n", file.c_str(),
                     name.c_str());
    return missing.empty() ? root : nullptr;
}

std::vector<std::string> ScreenLayout::missingPlaces(kv::Node* root, const std::vector<std::string>& places) {
    std::vector<std::string> missing;
    // A null root makes every name missing; a name listed twice is reported twice.
    for (const std::string& name : places)
        if (!root || !root->findNodeByName(name)) missing.push_back(name);
    return missing;
}

kv::Node* ScreenLayout::push(const std::string& file, const std::string& className, kv::NodeLoader* loader,
                             kv::Ref* owner, const std::vector<std::string>& places) {
    kv::Node* screen = read(file, className, loader, owner, places);
    if (!screen) return nullptr;
    kv::Scene* scene = kv::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(screen);
    kv::Director::getInstance()->pushScene(scene);
    return screen;
}

ScreenPlaces::ScreenPlaces(kv::Node* root) : m_root(root) {
    // The root from read() is autoreleased, so without this reference a tree that nobody else
    // holds could vanish before a later lookup.
    if (m_root) m_root->retain();
}

ScreenPlaces::~ScreenPlaces() {
    if (m_root) m_root->release();
}

kv::Vec2 ScreenPlaces::at(const char* name) const {
    const kv::Node* node = m_root ? m_root->findNodeByName(name) : nullptr;
    // An unknown name gives the same answer as a node placed at (0, 0), so names should pass the
    // `places` check of read() first.
    return node ? node->getPosition() : kv::Vec2();
}

kv::Size ScreenPlaces::size(const char* name) const {
    const kv::Node* node = m_root ? m_root->findNodeByName(name) : nullptr;
    return node ? node->getContentSize() : kv::Size();
}

kv::Size ScreenPlaces::screen() const { return m_root ? m_root->getContentSize() : kv::Size(); }

kv::MenuItemSprite* ScreenLayout::addPlacedButton(kv::Node* parent, const kv::Node& place, const std::string& caption,
                                                  float fontSize, const char* itemName, const char* menuName,
                                                  std::function<void(kv::Ref*)> onPress) {
    const kv::Size size = place.getContentSize();
    // Called once for each state, because a node can have only one parent and the two faces need
    // separate nodes.
    auto face = [&](bool pressed) {
        kv::LayerColor* back = kv::LayerColor::create(
            pressed ? kv::Color4B{255, 226, 120, 255} : kv::Color4B{200, 160, 60, 255}, size.width, size.height);
        kv::Label* label = kv::Label::create(caption, GameFonts::kTextBold, fontSize);
        label->setColor(kv::Color3B(30, 24, 10));
        label->setPosition(size.width / 2, size.height / 2);
        back->addChild(label);
        return back;
    };
    kv::MenuItemSprite* item = kv::MenuItemSprite::create(face(false), face(true), std::move(onPress));
    item->setName(itemName);
    item->setContentSize(size);
    // This position is in the space of the place's parent, while the menu sits at the origin of
    // `parent`; the button lands on the place only when the two spaces match.
    item->setPosition(place.getPosition());
    kv::Menu* menu = kv::Menu::create();
    menu->setName(menuName);
    menu->setPosition(0, 0);
    menu->addChild(item);
    parent->addChild(menu, 2);
    return item;
}
