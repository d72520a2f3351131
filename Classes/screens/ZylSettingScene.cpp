/*
 * Runs the settings overlay of the play table: each option button flips a value held by GameStates
 * or GameApp and then has its picture brought up to date. showOptionPictures redraws its group of
 * buttons from the stored values, so the handlers do not track pictures themselves. Touches that
 * begin outside the panes, and all keys, close the overlay through close. The buttons that lead to
 * another screen go through leaveFor, which removes the overlay before it runs the next step. Both
 * ways share the closed flag, so only the first of them takes effect.
 */
#include "Classes/screens/ZylSettingScene.h"

#include "Classes/app/GameApp.h"
#include "Classes/cards/CardResources.h"
#include "Classes/cards/Config.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/table/ZylPlayScene.h"
#include "Classes/table/ZylSettingSceneDelegate.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/SpriteFrameCache.h"

ZylSettingScene::~ZylSettingScene() {
    KV_SAFE_RELEASE_NULL(btnMusic);
    KV_SAFE_RELEASE_NULL(btnHint);
    KV_SAFE_RELEASE_NULL(btnMusicTrack);
    KV_SAFE_RELEASE_NULL(btnEffects);
    KV_SAFE_RELEASE_NULL(btnSpeed);
    KV_SAFE_RELEASE_NULL(btnFourColour);
    KV_SAFE_RELEASE_NULL(btnAutoHold);
    KV_SAFE_RELEASE_NULL(btnBurst);
    KV_SAFE_RELEASE_NULL(btnCasinoDraw);
}

bool ZylSettingScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylSettingScene");
    setKeypadEnabled(true);
    return true;
}

// A handler is found by the name the layout gives it; a name not listed here yields an empty
// function.
std::function<void(kv::Ref*)> ZylSettingScene::onResolveMenuSelector(kv::Ref* target, const char* name) {
    SCREEN_SELECTOR("btnMenuPressed", btnMenuPressed);
    SCREEN_SELECTOR("btnMusicPressed", btnMusicPressed);
    SCREEN_SELECTOR("btnRateusPressed", btnRateusPressed);
    SCREEN_SELECTOR("btnRecallPressed", btnRecallPressed);
    SCREEN_SELECTOR("btnHintPressed", btnHintPressed);
    SCREEN_SELECTOR("btnMusicTrackPressed", btnMusicTrackPressed);
    SCREEN_SELECTOR("btnEffectsPressed", btnEffectsPressed);
    SCREEN_SELECTOR("btnSpeedPressed", btnSpeedPressed);
    SCREEN_SELECTOR("btnFourColourPressed", btnFourColourPressed);
    SCREEN_SELECTOR("btnAutoHoldPressed", btnAutoHoldPressed);
    SCREEN_SELECTOR("btnBurstPressed", btnBurstPressed);
    SCREEN_SELECTOR("btnCasinoDrawPressed", btnCasinoDrawPressed);
    SCREEN_SELECTOR("btnMistakesPressed", btnMistakesPressed);
    return nullptr;
}

// The nine buttons bound here are the ones the destructor releases, so the two lists have to
// change together.
bool ZylSettingScene::onAssignMember(kv::Ref* target, const char* name, kv::Node* node) {
    SCREEN_MEMBER("btnMusic", kv::MenuItemImage, btnMusic);
    SCREEN_MEMBER("btnHint", kv::MenuItemImage, btnHint);
    SCREEN_MEMBER("btnMusicTrack", kv::MenuItemImage, btnMusicTrack);
    SCREEN_MEMBER("btnEffects", kv::MenuItemImage, btnEffects);
    SCREEN_MEMBER("btnSpeed", kv::MenuItemImage, btnSpeed);
    SCREEN_MEMBER("btnFourColour", kv::MenuItemImage, btnFourColour);
    SCREEN_MEMBER("btnAutoHold", kv::MenuItemImage, btnAutoHold);
    SCREEN_MEMBER("btnBurst", kv::MenuItemImage, btnBurst);
    SCREEN_MEMBER("btnCasinoDraw", kv::MenuItemImage, btnCasinoDraw);
    return false;
}

// Changes only the normal picture. If the layout has no such button or the frame is not found,
// nothing happens.
void ZylSettingScene::showSoundPicture(bool on) {
    if (!btnMusic) return;
    if (kv::SpriteFrame* frame =
            ScreenServices::frame(on ? "setting_btn_soundyes_normal" : "setting_btn_soundno_normal"))
        btnMusic->setNormalSpriteFrame(frame);
}

void ZylSettingScene::showHintPicture(bool on) {
    if (!btnHint) return;
    if (kv::SpriteFrame* frame = ScreenServices::frame(on ? "setting_btn_hinton_normal" : "setting_btn_hintoff_normal"))
        btnHint->setNormalSpriteFrame(frame);
}

void ZylSettingScene::showOptionPictures() {
    GameStates* states = ScreenServices::states();
    if (!states) return;
    // getSpeed is used directly as the index, so the stored speed must be 0, 1 or 2. The order has
    // to match the cycle in btnSpeedPressed.
    static const char* const kSpeeds[3] = {"normal", "fast", "instant"};
    // Takes the full frame name with its ".png", unlike the names passed to ScreenServices::frame
    // above. A missing button or frame is skipped.
    auto show = [](kv::MenuItemImage* item, const std::string& frame) {
        if (!item) return;
        if (kv::SpriteFrame* f = kv::SpriteFrameCache::shared().getSpriteFrameByName(frame))
            item->setNormalSpriteFrame(f);
    };
    auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    // The stored value completes the name: music switched on gives "setting_btn_music_on.png".
    show(btnMusicTrack, "setting_btn_music_" + onOff(states->getIsMusicTrackOn()) + ".png");
    show(btnEffects, "setting_btn_effects_" + onOff(states->getIsEffectsOn()) + ".png");
    show(btnSpeed, std::string("setting_btn_speed_") + kSpeeds[states->getSpeed()] + ".png");
    show(btnFourColour, "setting_btn_fourcolour_" + onOff(states->getIsFourColourDeck()) + ".png");
    show(btnBurst, std::string("setting_btn_burst_") + (states->getIsEffectsCalm() ? "calm" : "full") + ".png");
    show(btnCasinoDraw, std::string("setting_btn_draw_") + (states->getIsCasinoDraw() ? "casino" : "table") + ".png");
    // With the sound off, music and effects are out of play: greyed and still, their own
    // settings kept for when the sound comes back.
    const bool sound = ScreenServices::soundOn();
    for (kv::MenuItemImage* item : {btnMusicTrack, btnEffects}) {
        if (!item) continue;
        // Cascading passes the tint and the opacity on to the item's child nodes, which draw the
        // picture.
        item->setCascadeColorEnabled(true);
        item->setCascadeOpacityEnabled(true);
        item->setColor(sound ? kv::Color3B(255, 255, 255) : kv::Color3B(150, 150, 150));
        item->setOpacity(sound ? 255 : 140);
        // A disabled item takes no press, so neither of the two settings can be changed from here
        // while the sound is off.
        item->setEnabled(sound);
    }
}

// The atlas is loaded first because the pictures set next are looked up in it. Without a state
// store the hint button shows "off" and the option buttons keep the pictures of the layout.
void ZylSettingScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {
    ScreenServices::addAtlas("setting_page_plist", "setting_page_png");
    showSoundPicture(ScreenServices::soundOn());
    showOptionPictures();
    GameStates* states = ScreenServices::states();
    showHintPicture(states && states->getIsHint());
    ScreenServices::showBanner();
    setTouchEnabled(true);
}

// Nodes of the layout whose boxes take touches as the pane does.
static const char* const kOptionsPanel = "settingOptionsPanel";
static const char* const kMistakesButton = "btnMistakes";

const std::vector<std::string>& ZylSettingScene::places() {
    static const std::vector<std::string> names = {kOptionsPanel, kMistakesButton};
    return names;
}

// Gives the box of a named node with the origin at the top left and y growing downwards. In a
// window 800 high, a box 60 high whose lower edge is at 100 gets y = 800 - 100 - 60 = 640. A node
// that is not found, or has no parent, gives an empty box.
kv::Rect ZylSettingScene::viewBox(const char* name) const {
    const kv::Node* node = const_cast<ZylSettingScene*>(this)->findNodeByName(name);
    if (!node || !node->getParent()) return kv::Rect();
    const kv::Rect box = node->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent converts it. Only the corner
    // is converted; the size is taken as it stands, which supposes that no ancestor is scaled.
    const kv::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
    const float height = kv::Director::getInstance()->getWinSize().height;
    return kv::Rect(low.x, height - low.y - box.size.height, box.size.width, box.size.height);
}

// Expects a point in the same top-left coordinates as viewBox returns; a touch location has to be
// flipped first, as onTouchBegan does.
bool ZylSettingScene::onPane(const kv::Vec2& view) const {
    // The pane, the options below it and the way to the mistake log above it take their own
    // touches; anything else closes the overlay.
    return ScreenServices::record().getMenuRect().containsPoint(view) || optionsPane().containsPoint(view) ||
           viewBox(kMistakesButton).containsPoint(view);
}

kv::Rect ZylSettingScene::optionsPane() const { return viewBox(kOptionsPanel); }

// Claims just the touches that begin outside the panes. Those inside are refused, which leaves
// them to the buttons there.
bool ZylSettingScene::onTouchBegan(kv::Touch* touch, kv::Event*) {
    if (closed) return false;
    // View coordinates of the design space: origin at the top left of the screen.
    const kv::Size win = kv::Director::getInstance()->getWinSize();
    // The location has its origin at the bottom left: y 700 in a window 800 high becomes 100 from
    // the top.
    const kv::Vec2 p = touch->getLocation();
    return !onPane(kv::Vec2(p.x, win.height - p.y));
}

// Only a touch claimed in onTouchBegan ends here, so where it began decides: lifting the finger
// over a pane still closes the overlay.
void ZylSettingScene::onTouchEnded(kv::Touch*, kv::Event*) { close(); }

void ZylSettingScene::onKeyReleased(int, kv::Event*) { close(); }

// The layer retains itself because removal may drop the last reference. The delegate and the table
// are called before that, while getParent still gives the table. Unlike leaveFor, this way gives
// the table its input back.
void ZylSettingScene::close() {
    if (closed) return;
    closed = true;
    retain();
    if (delegate) delegate->ZylSettingSceneDissmissed(this);
    if (auto* table = dynamic_cast<ZylPlayScene*>(getParent())) table->resumeEventlistener();
    removeFromParentAndCleanup(true);
    release();
}

void ZylSettingScene::btnMusicPressed(kv::Ref*) {
    GameApp* app = ScreenServices::app();
    if (!app) return;
    // Switching off clicks first, while the sound is still on. The pictures of the other options
    // are redrawn at the end, after the switch is set, because the music and effects buttons are
    // greyed by it.
    if (app->getisMusicOn()) {
        ScreenServices::click();
        showSoundPicture(false);
        app->setisMusicOn(false);
    } else {
        showSoundPicture(true);
        app->setisMusicOn(true);
    }
    showOptionPictures();
}

// The click sounds even without a state store; the setting and the picture then stay as they are.
void ZylSettingScene::btnHintPressed(kv::Ref*) {
    ScreenServices::click();
    GameStates* states = ScreenServices::states();
    if (!states) return;
    const bool on = !states->getIsHint();
    states->setIsHint(on);
    showHintPicture(on);
}

void ZylSettingScene::btnMusicTrackPressed(kv::Ref*) {
    GameApp* app = ScreenServices::app();
    if (!app) return;
    ScreenServices::click();
    // The flag is set through the app, while showOptionPictures reads it from GameStates, so the
    // picture follows only if the app's setter stores it there.
    app->setIsMusicTrackOn(!app->getIsMusicTrackOn());
    showOptionPictures();
}

void ZylSettingScene::btnEffectsPressed(kv::Ref*) {
    GameApp* app = ScreenServices::app();
    if (!app) return;
    // Off: the click still sounds; on: the click tells the effects are back.
    const bool on = !app->getIsEffectsOn();
    if (!on) ScreenServices::click();
    app->setIsEffectsOn(on);
    if (on) ScreenServices::click();
    showOptionPictures();
}

void ZylSettingScene::btnSpeedPressed(kv::Ref*) {
    GameStates* states = ScreenServices::states();
    if (!states) return;
    ScreenServices::click();
    // Cycles through the three speeds: 0 to 1, 1 to 2, and (2 + 1) % 3 = 0 leads from instant back
    // to normal.
    states->setSpeed((states->getSpeed() + 1) % 3);
    showOptionPictures();
}

void ZylSettingScene::btnFourColourPressed(kv::Ref*) {
    GameStates* states = ScreenServices::states();
    if (!states) return;
    ScreenServices::click();
    const bool on = !states->getIsFourColourDeck();
    states->setIsFourColourDeck(on);
    // CardResources is switched before the table applies its card faces, so that the cards already
    // lying there are drawn in the new colours. With no play table as parent only the setting
    // changes.
    CardResources::setFourColour(on);
    if (auto* table = dynamic_cast<ZylPlayScene*>(getParent())) table->applyCardFaces();
    showOptionPictures();
}

void ZylSettingScene::btnAutoHoldPressed(kv::Ref*) {
    GameStates* states = ScreenServices::states();
    if (!states) return;
    ScreenServices::click();
    // Takes effect from the next deal: a hand on the table keeps the holds it has.
    states->setIsAutoHold(!states->getIsAutoHold());
    showOptionPictures();
}

void ZylSettingScene::btnBurstPressed(kv::Ref*) {
    GameStates* states = ScreenServices::states();
    if (!states) return;
    ScreenServices::click();
    // The flag counts calm as true, so the button reads "calm" when it is set and "full" when it
    // is not.
    states->setIsEffectsCalm(!states->getIsEffectsCalm());
    showOptionPictures();
}

void ZylSettingScene::btnCasinoDrawPressed(kv::Ref*) {
    GameStates* states = ScreenServices::states();
    if (!states) return;
    ScreenServices::click();
    // A round waiting for its draw draws with the new rule; the coach values it again.
    states->setIsCasinoDraw(!states->getIsCasinoDraw());
    showOptionPictures();
}

// The overlay stays open behind this one, as neither close nor leaveFor is called.
void ZylSettingScene::btnRateusPressed(kv::Ref*) {
    ScreenServices::click();
    if (GameApp* app = ScreenServices::app()) app->openRateUS();
}

// Closes the overlay and then runs next with the play table, or with nullptr when the parent is
// not one, so each callback has to test its argument. The table's input is not resumed here.
void ZylSettingScene::leaveFor(const std::function<void(ZylPlayScene*)>& next) {
    if (closed) return;
    closed = true;
    ScreenServices::click();
    retain();
    if (delegate) delegate->ZylSettingSceneDissmissed(this);
    // Looked up before the removal, after which the layer has no parent to ask.
    auto* table = dynamic_cast<ZylPlayScene*>(getParent());
    removeFromParentAndCleanup(true);
    // Runs after the overlay is off the table but before release, so the layer still exists while
    // the next screen opens or the scene is popped.
    next(table);
    release();
}

void ZylSettingScene::btnRecallPressed(kv::Ref*) {
    leaveFor([](ZylPlayScene* table) {
        if (table) table->openRecentHands();
    });
}

void ZylSettingScene::btnMistakesPressed(kv::Ref*) {
    leaveFor([](ZylPlayScene* table) {
        if (table) table->openMistakes();
    });
}

// The table saves its state before its scene is popped, since it may not outlive that. Without a
// table the scene is popped all the same.
void ZylSettingScene::btnMenuPressed(kv::Ref*) {
    leaveFor([](ZylPlayScene* table) {
        if (table) table->saveGameStates();
        kv::Director::getInstance()->popScene();
    });
}
