/*
 * Runs the banner as a loop between this layer and its feed: an offer answer stores the app list,
 * a pick asks the feed for that app's picture, the feed's second answer starts a texture load, and
 * the load's callback fills the sprite and shows the layer. The refresh timer re-enters the loop
 * at the pick. isloadFinished and refreshCounter tell the timer whether the last round was
 * answered, and loadingIcon keeps a file from being requested again while it loads.
 */
#include "Classes/promo/RecommendLayer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Classes/promo/NetStates.h"
#include "Classes/promo/PromoHost.h"
#include "Classes/promo/RecommendInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {
const char* const kRefreshKey = "RecommendLayer.refresh";
}

RecommendLayer::RecommendLayer() = default;

// Clearing the token first makes a texture load still on its way return before it touches the
// destroyed layer.
RecommendLayer::~RecommendLayer() {
    *aliveToken = false;
    KV_SAFE_RELEASE_NULL(appList);
    KV_SAFE_RELEASE_NULL(bannerSprite);
    KV_SAFE_RELEASE_NULL(currentApp);
    KV_SAFE_RELEASE_NULL(target);
    if (feed) {
        feed->setDelegate(nullptr);  // the feed may outlive us in the autorelease pool
        feed->cancelTransfers();     // leaving the screen never waits for the network
        feed->release();
        feed = nullptr;
    }
}

bool RecommendLayer::init() {
    if (!kv::Layer::init()) return false;
    setTouchEnabled(true);
    setSwallowsTouches(true);  // a touch on the shown banner is the banner's alone
    feed = RecommendInfo::create();
    if (!feed) return false;
    // The feed comes autoreleased, so this retain keeps it past the current pool; the destructor's
    // release balances it.
    feed->retain();
    feed->setDelegate(this);
    setVisible(false);
    // Asked last, so an answer finds the delegate set and a banner it shows is not hidden again by
    // setVisible(false).
    feed->requestRecommendInfo();
    return true;
}

void RecommendLayer::setAppList(kv::Array* list) {
    if (list == appList) return;
    // Retained before the old list is released, in case the new object was kept alive only through
    // the old one; the other setters do the same.
    KV_SAFE_RETAIN(list);
    KV_SAFE_RELEASE_NULL(appList);
    appList = list;
}

void RecommendLayer::setTarget(kv::Node* node) {
    if (node == target) return;
    KV_SAFE_RETAIN(node);
    KV_SAFE_RELEASE_NULL(target);
    target = node;
}

// Holding its own reference keeps the picked app valid after a new offer replaces the list it came
// from.
void RecommendLayer::setCurrentApp(kv::Dictionary* app) {
    if (app == currentApp) return;
    KV_SAFE_RETAIN(app);
    KV_SAFE_RELEASE_NULL(currentApp);
    currentApp = app;
}

void RecommendLayer::getCurAppInfo() {
    if (appList && appList->count() > 0) {
        unsigned index = 0;
        if (appList->count() > 1) {
            // A generator of our own seeded like srand48(now), so the game's shared random
            // sequence is left alone.
            const unsigned long seed = static_cast<unsigned long>(kv::Clock::now());
            // A seed of 0x12345678 gives the words 0x330E, 0x5678, 0x1234. nrand48 never returns a
            // negative number, so the remainder below is a valid index.
            unsigned short state[3] = {0x330E, static_cast<unsigned short>(seed & 0xFFFF),
                                       static_cast<unsigned short>((seed >> 16) & 0xFFFF)};
            index = static_cast<unsigned>(nrand48(state) % appList->count());
        }
        setCurrentApp(dynamic_cast<kv::Dictionary*>(appList->objectAtIndex(index)));
        // Cleared before the call, because for a picture already on disk the feed answers from
        // inside it, and the true set there must survive.
        isloadFinished = false;
        feed->requestCheckRecommendInfo(currentApp);
    } else {
        isloadFinished = false;
        feed->requestRecommendInfo();
    }
}

void RecommendLayer::recommendInfoRequestSucess(kv::Ref* object) {
    auto* info = dynamic_cast<kv::Dictionary*>(object);
    kv::Array* apps = info ? info->arrayForKey("apps") : nullptr;
    if (!apps) return;
    setAppList(apps);
    getCurAppInfo();
}

void RecommendLayer::recommendInfoCheckSucess(kv::Ref*) {
    loadRecommendImage();
    // Set even when no usable picture was found, so the next tick starts a new round.
    isloadFinished = true;
    refreshCounter = 0;
}

void RecommendLayer::loadRecommendImage() {
    if (!currentApp) return;
    const std::string icon = currentApp->valueForKey("iconName")->str();
    if (!RecommendInfo::isExistFile(icon.c_str()) || !RecommendInfo::isUsablePicture(icon)) return;
    if (icon == loadingIcon) return;  // already on its way; that load shows it
    loadingIcon = icon;
    // The load completes on a later frame; a layer gone by then ignores it.
    std::shared_ptr<bool> alive = aliveToken;
    // The captured copy of the token keeps the flag readable after the layer is gone. loadingIcon
    // is cleared even for a null texture, so a failed load can be tried again.
    kv::TextureCache::shared().addImageAsync(icon, [this, alive](kv::Texture2D* texture) {
        if (!*alive) return;
        loadingIcon.clear();
        loadCallBack(texture);
    });
}

void RecommendLayer::loadCallBack(kv::Texture2D* texture) {
    if (!texture) return;
    // A sprite taken off by hideWhenOffline has no parent, so it is replaced by a new one instead
    // of reused.
    if (bannerSprite && bannerSprite->getParent()) {
        bannerSprite->setTexture(texture);
        const kv::Size size = texture->getContentSize();
        bannerSprite->setTextureRect(kv::Rect(kv::Vec2(), size));
    } else {
        kv::Sprite* sprite = kv::Sprite::createWithTexture(texture);
        if (!sprite) return;
        sprite->retain();
        KV_SAFE_RELEASE_NULL(bannerSprite);
        bannerSprite = sprite;
        addChild(bannerSprite);
    }
    // Scaled down (never up) to fit the banner box, lower-left corner at the layer's origin.
    const kv::Size size = bannerSprite->getContentSize();
    // A 960 x 200 picture gets 0.5 from its width, is then still 100 high, and so ends at 0.4:
    // drawn 384 x 80 with its centre at (192, 40).
    float scale = 1.0f;
    if (size.width > kBannerWidth) scale = kBannerWidth / size.width;
    if (size.height * scale > kBannerHeight) scale = kBannerHeight / size.height;
    bannerSprite->setScale(scale);
    bannerSprite->setPosition(size.width * scale / 2, size.height * scale / 2);
    if (delegate && target) delegate->recommendLayerDidShow(target);
    setVisible(true);
}

bool RecommendLayer::isOpenableLink(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.compare(0, 2, "//") == 0 && rest.size() > 2;
    return scheme == "market" && !rest.empty();
}

kv::Rect RecommendLayer::bannerBox() const {
    if (!bannerSprite || bannerSprite->getParent() != this || !isVisible()) return kv::Rect();
    const kv::Size size = bannerSprite->getContentSize();
    const float w = size.width * bannerSprite->getScaleX(), h = size.height * bannerSprite->getScaleY();
    const kv::Vec2 pos = bannerSprite->getPosition();
    // The sprite's position is its centre, so half the scaled size leads back to the lower-left
    // corner.
    return kv::Rect(kv::Vec2(pos.x - w / 2, pos.y - h / 2), kv::Size(w, h));
}

bool RecommendLayer::isCovered() const {
    // A screen holds its input while an overlay (quit dialog, settings) covers it.
    kv::Director* director = kv::Director::peekInstance();
    if (!director) return false;
    for (const kv::Node* n = getParent(); n; n = n->getParent())
        if (director->getEventDispatcher()->isPausedForTarget(n)) return true;
    return false;
}

bool RecommendLayer::onTouchBegan(kv::Touch* touch, kv::Event*) {
    // Only a banner that is on screen and not covered answers touches, and only inside its box;
    // there the touch is claimed, so nothing behind the picture reacts to it.
    if (!touch || !currentApp || isCovered()) return false;
    const kv::Rect box = bannerBox();
    if (box.size.width <= 0 || !box.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    const std::string link = currentApp->valueForKey("clickurl")->str();
    if (isOpenableLink(link))
        PromoHost::shared().openLink(link);
    else
        std::printf("[promo] banner link refused: %s\n", link.c_str());
    return true;
}

void RecommendLayer::hideWhenOffline(bool onlyWithParent) {
    if (PromoHost::shared().getNetStates()->getisInternetConnected()) return;
    if (onlyWithParent && !getParent()) return;
    // The layer's own reference keeps the removed sprite alive; without a parent its bannerBox is
    // empty, so it takes no touches.
    removeAllChildrenWithCleanup(false);
}

void RecommendLayer::update(float) {
    if (!currentApp) return;
    if (isloadFinished) {
        getCurAppInfo();
        hideWhenOffline(false);
    } else if (++refreshCounter % 3 == 0) {
        getCurAppInfo();
        hideWhenOffline(true);
    }
}

void RecommendLayer::onEnter() {
    kv::Layer::onEnter();
    schedule([this](float dt) { update(dt); }, kRefreshKey, kRefreshInterval);
}

void RecommendLayer::onExit() {
    kv::Layer::onExit();
    unschedule(kRefreshKey);
}
