/*
 * Builds a button's images from names or sprite frames. The create() forms lead to
 * initWithNames(), which turns each name into a sprite through spriteForName() and passes the
 * three to initWithNormalSprite() of the base class.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace kv {

MenuItemImage* MenuItemImage::create() { return create("", "", "", nullptr); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     std::function<void(Ref*)> callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, std::function<void(Ref*)> callback) {
    auto* item = new MenuItemImage();
    item->initWithNames(normal, selected, disabled, std::move(callback));
    item->autorelease();
    return item;
}

Node* MenuItemImage::spriteForName(const std::string& name) {
    if (name.empty()) return nullptr;
    // The mark is cut off, so "#play.png" asks for the frame "play.png".
    if (name[0] == '#') return Sprite::createWithSpriteFrameName(name.substr(1));
    // A plain name tries the cached frames before the files, so a frame called "play.png" wins
    // over a picture file of that name.
    if (SpriteFrame* f = SpriteFrameCache::shared().findSpriteFrame(name)) return Sprite::createWithSpriteFrame(f);
    return Sprite::create(name);
}

bool MenuItemImage::initWithNames(const std::string& normal, const std::string& selected, const std::string& disabled,
                                  std::function<void(Ref*)> callback) {
    return initWithNormalSprite(spriteForName(normal), spriteForName(selected), spriteForName(disabled),
                                std::move(callback));
}

// A sprite is made on each call, so passing the current frame again still replaces the child.
// Unlike the other two setters, this one also resizes the item.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace kv
