/*
 * Shows one of four pictures, chosen from the stored type and selection; both setters store their
 * value first, and showPicture() then looks the frame up from the two.
 */
#include "Classes/screens/PagePoint.h"

#include <new>

#include "Classes/screens/ScreenServices.h"

PagePoint::PagePoint() { ScreenServices::addAtlas("choose_page_plist", "choose_page_png"); }

PagePoint* PagePoint::create() {
    auto* dot = new (std::nothrow) PagePoint();
    if (!dot || !dot->init()) {
        delete dot;
        return nullptr;
    }
    dot->autorelease();
    return dot;
}

bool PagePoint::init() {
    type = POINT_OPEN;
    isSelected = false;
    // A missing picture leaves an empty dot (the cache reports it).
    if (!initWithSpriteFrameName(ScreenServices::res(pictureKey(POINT_OPEN, false)))) return kv::Sprite::init();
    return true;
}

const char* PagePoint::pictureKey(POINT_TYPE t, bool selected) {
    // In the first row "on" marks the selected dot, in the second the unselected one, so the keys
    // follow no common pattern.
    if (t == POINT_OPEN) return selected ? "chosepage_point_on_normal" : "chosepage_point_lock_normal";
    return selected ? "chosepage_lock_lock_normal" : "chosepage_lock_on_normal";
}

void PagePoint::showPicture() { setSpriteFrame(ScreenServices::res(pictureKey(type, isSelected))); }

void PagePoint::setType(POINT_TYPE t) {
    type = t;
    // Any other type keeps the old picture until setIsSelected() next runs.
    if (t == POINT_OPEN || t == POINT_LOCK) showPicture();
}

void PagePoint::setIsSelected(bool selected) {
    isSelected = selected;
    showPicture();
}
