/*
 * Shows a dialog with a banner and three buttons, and turns presses, touches and keys into one of
 * two ends. Exit ends the application with the dialog still in place. The other ways go through
 * close(), which runs once, guarded by `closed`: it tells the home screen while still its child,
 * leaves the tree, then tells the delegate. Opening the store page comes after that.
 */
#include "Classes/screens/QuitLayer.h"

#include "Classes/app/GameApp.h"
#include "Classes/screens/QuitLayerDelegate.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/screens/ZylMainScene.h"
#include "engine/base/Settings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

QuitLayer::QuitLayer() = default;

QuitLayer::~QuitLayer() {
    // These balance the retains made in initViewWithImage(); a dialog whose init stopped early
    // still has null members, which the macro skips.
    KV_SAFE_RELEASE_NULL(banner);
    KV_SAFE_RELEASE_NULL(exitItem);
    KV_SAFE_RELEASE_NULL(cancelItem);
    KV_SAFE_RELEASE_NULL(tryItem);
}

bool QuitLayer::init() {
    if (!kv::Layer::init()) return false;
    setName("QuitLayer");
    // The banner touch must not hide the touch from the buttons.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    ScreenServices::showBanner();
    initViewWithImage();
    return true;
}

void QuitLayer::initViewWithImage() {
    const kv::Size win = kv::Director::getInstance()->getWinSize();
    kv::Sprite* background = kv::Sprite::create(ScreenServices::res("quit_bg"));
    background->setName("quitBackground");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    banner = kv::Sprite::create(ScreenServices::res("quit_bg_quitGame"));
    banner->retain();
    banner->setName("quitBanner");
    banner->setPosition(ScreenServices::pos("quit_default_game"));
    addChild(banner);

    auto item = [this](const char* normal, const char* selected, const char* name,
                       void (QuitLayer::*handler)(kv::Ref*)) {
        kv::MenuItemImage* i = kv::MenuItemImage::create(ScreenServices::res(normal), ScreenServices::res(selected),
                                                         [this, handler](kv::Ref* s) { (this->*handler)(s); });
        i->retain();
        i->setName(name);
        return i;
    };
    exitItem = item("quit_button_exit", "quit_button_exit_on", "quitExit", &QuitLayer::exitOkPress);
    cancelItem = item("quit_button_cancel", "quit_button_cancel_on", "quitCancel", &QuitLayer::exitCancelPress);
    tryItem = item("quit_button_try", "quit_button_try", "quitTry", &QuitLayer::downPress);

    kv::Menu* menu = kv::Menu::createWithItems({exitItem, tryItem, cancelItem});
    menu->setName("quitMenu");
    menu->setPosition(0, 0);
    exitItem->setPosition(ScreenServices::pos("quit_btn_exit"));
    tryItem->setPosition(ScreenServices::pos("quit_btn_try"));
    cancelItem->setPosition(ScreenServices::pos("quit_btn_cancel"));
    addChild(menu, 0);
}

std::string QuitLayer::siblingStoreUrl() {
    const kv::Settings& settings = kv::Settings::shared();
    std::string base = settings.get("store_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) base = "market:";
    // A bare scheme ("market:/" in the settings) names the store's own links: "market://details".
    base += base.back() == ':' ? "//" : "/";
    return base + "details?id=" + settings.get("sibling_package");
}

// The parent is reached through getParent(), so this has to run before the dialog is removed; a
// parent of another type is passed over.
void QuitLayer::notifyParentClosing() {
    if (auto* home = dynamic_cast<ZylMainScene*>(getParent())) home->quitLayerCloseCallback();
}

void QuitLayer::close() {
    if (closed) return;
    closed = true;
    notifyParentClosing();
    // Removal may drop the last reference, so this one keeps the dialog alive until the delegate
    // has been told. After release() it may be gone, and callers must not touch its members.
    retain();
    removeFromParentAndCleanup(true);
    if (delegate) delegate->quitLayerDidDissmiss(this);
    release();
}

void QuitLayer::exitOkPress(kv::Ref*) {
    ScreenServices::click();
    notifyParentClosing();
    kv::Director::getInstance()->end();
}

void QuitLayer::exitCancelPress(kv::Ref*) {
    // Tested before the click, so a second press on a closed dialog makes no sound.
    if (closed) return;
    ScreenServices::click();
    close();
}

void QuitLayer::downPress(kv::Ref*) {
    if (closed) return;
    ScreenServices::click();
    openSibling();
}

void QuitLayer::openSibling() {
    // Nothing after this call uses a member, since the dialog may no longer exist.
    close();
    // A host that cannot open the store says so instead of doing nothing.
    if (GameApp* app = ScreenServices::app()) app->openLinkOrTell(siblingStoreUrl(), GameApp::kStoreUnavailable);
}

bool QuitLayer::onTouchBegan(kv::Touch* touch, kv::Event*) {
    if (!banner || closed) return false;
    const kv::Size size = banner->getContentSize();
    const kv::Vec2 centre = banner->getPosition();
    // The position is taken as the banner's centre: 400 by 100 at (240, 300) gives x 40 to 440 and
    // y 250 to 350.
    const kv::Rect area(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    // The banner's rectangle is in the dialog's space.
    const kv::Vec2 where = convertToNodeSpace(touch->getLocation());
    // The banner is a picture, not a button: it opens the page without the click.
    if (area.containsPoint(where)) openSibling();
    return false;
}

void QuitLayer::onKeyRelease(int keyCode, kv::Event*) {
    // The back key closes without the click sound; Enter and Space make it by way of
    // exitCancelPress().
    if (keyCode == kv::kKeyBack) close();
    // Enter stays, as the careful answer: leaving takes a click on Exit.
    if (keyCode == kv::kKeyEnter || keyCode == kv::kKeySpace) exitCancelPress(cancelItem);
}
