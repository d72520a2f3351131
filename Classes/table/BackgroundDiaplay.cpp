/*
 * Turns a caption number into the strip's picture: the captions table gives the number's resource
 * key, the resource manager turns the key into a frame name, and the shared frame cache supplies
 * the frame. init adds the atlas to that cache before it shows the first caption, because the
 * frame is looked up there by name.
 */
#include "Classes/table/BackgroundDiaplay.h"

#include <cassert>

#include "Classes/app/ResourceManager.h"
#include "Classes/cards/rules/CaptionTable.h"
#include "engine/scene/SpriteFrameCache.h"

const char* BackgroundDiaplay::rewardKey(int value) {
    const Caption* c = CaptionTable::builtIn().byNumber(value);
    return c ? c->key.c_str() : nullptr;
}

SHOW_NUMBER_REWARD BackgroundDiaplay::captionNumber(const std::string& key) {
    const int number = CaptionTable::builtIn().number(key);
    assert(number >= 0 && "no caption with this key in the captions table");
    return static_cast<SHOW_NUMBER_REWARD>(number);
}

BackgroundDiaplay* BackgroundDiaplay::create() {
    auto* strip = new BackgroundDiaplay();
    if (!strip->init()) {
        delete strip;
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

bool BackgroundDiaplay::init() {
    if (!kv::Sprite::init()) return false;
    ResourceManager* res = ResourceManager::defaultResourceManager();
    kv::SpriteFrameCache::shared().addSpriteFramesWithFile(res->getResourceName("play_bg_plist"),
                                                           res->getResourceName("play_bg_png"));
    showNumber = captionNumber("reward_good_luck");
    changeDisplayTexture();
    return true;
}

void BackgroundDiaplay::setShowRewardNumber(SHOW_NUMBER_REWARD value) {
    // Checked before the assignment, so an unknown number leaves both the remembered number and
    // the picture as they were.
    if (!rewardKey(value)) return;
    showNumber = value;
    changeDisplayTexture();
}

std::string BackgroundDiaplay::getCurrentShowTexture() const {
    const char* key = rewardKey(showNumber);
    return key ? ResourceManager::defaultResourceManager()->getResourceName(key) : std::string();
}

void BackgroundDiaplay::changeDisplayTexture() {
    const std::string frame = getCurrentShowTexture();
    if (frame.empty()) return;
    // A frame missing from the cache keeps the previous picture, although showNumber already holds
    // the new number.
    if (kv::SpriteFrame* f = kv::SpriteFrameCache::shared().getSpriteFrameByName(frame)) setSpriteFrame(f);
}
