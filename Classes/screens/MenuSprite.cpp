/*
 * Builds a sprite with two pictures, switches between them by the lock flag and passes activation
 * on to a member function of its target.
 */
#include "Classes/screens/MenuSprite.h"

#include <new>

#include "Classes/screens/ScreenServices.h"

// The sheet is added before initWithImageName() looks up a frame by name.
MenuSprite::MenuSprite() { ScreenServices::addAtlas("choose_page_plist", "choose_page_png"); }

MenuSprite* MenuSprite::create(const std::string& open, const std::string& locked, kv::Ref* target, Handler handler) {
    auto* item = new (std::nothrow) MenuSprite();
    if (!item || !item->initWithImageName(open, locked, target, handler)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuSprite::initWithImageName(const std::string& open, const std::string& locked, kv::Ref* t, Handler h) {
    openName = open;
    lockedName = locked;
    // A missing picture leaves an empty item (the cache reports it) so the carousel keeps its eight.
    if (!initWithSpriteFrameName(openName)) kv::Sprite::init();
    target = t;
    handler = h;
    return true;
}

void MenuSprite::setIsLock(bool lock) {
    isLock = lock;
    setSpriteFrame(lock ? lockedName : openName);
}

void MenuSprite::activate() {
    // The lock flag is not looked at here: a locked item still calls its handler, which must ask
    // the sender if it cares.
    if (handler && target) (target->*handler)(this);
}
