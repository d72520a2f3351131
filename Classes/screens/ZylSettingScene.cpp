#include "Classes/screens/ZylSettingScene.h"

#include "Classes/app/GameApp.h"
#include "Classes/cards/Config.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/table/ZylPlayScene.h"
#include "Classes/table/ZylSettingSceneDelegate.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemImage.h"

ZylSettingScene::~ZylSettingScene()
{
    KV_SAFE_RELEASE_NULL(btnMusic);
    KV_SAFE_RELEASE_NULL(btnHint);
}

bool ZylSettingScene::init()
{
    if (!kv::Layer::init())
        return false;
    setName("ZylSettingScene");
    setKeypadEnabled(true);
    return true;
}

std::function<void(kv::Ref*)> ZylSettingScene::onResolveMenuSelector(kv::Ref* target, const char* name)
{
    SCREEN_SELECTOR("btnMenuPressed", btnMenuPressed);
    SCREEN_SELECTOR("btnMusicPressed", btnMusicPressed);
    SCREEN_SELECTOR("btnRateusPressed", btnRateusPressed);
    SCREEN_SELECTOR("btnRecallPressed", btnRecallPressed);
    SCREEN_SELECTOR("btnHintPressed", btnHintPressed);
    return nullptr;
}

bool ZylSettingScene::onAssignMember(kv::Ref* target, const char* name, kv::Node* node)
{
    SCREEN_MEMBER("btnMusic", kv::MenuItemImage, btnMusic);
    SCREEN_MEMBER("btnHint", kv::MenuItemImage, btnHint);
    return false;
}

void ZylSettingScene::showSoundPicture(bool on)
{
    if (!btnMusic)
        return;
    if (kv::SpriteFrame* frame = ScreenServices::frame(on ? "setting_btn_soundyes_normal" : "setting_btn_soundno_normal"))
        btnMusic->setNormalSpriteFrame(frame);
}

void ZylSettingScene::showHintPicture(bool on)
{
    if (!btnHint)
        return;
    if (kv::SpriteFrame* frame = ScreenServices::frame(on ? "setting_btn_hinton_normal" : "setting_btn_hintoff_normal"))
        btnHint->setNormalSpriteFrame(frame);
}

void ZylSettingScene::onNodeLoaded(kv::Node*, kv::NodeLoader*)
{
    ScreenServices::addAtlas("setting_page_plist", "setting_page_png");
    showSoundPicture(ScreenServices::soundOn());
    if (GameApp* app = ScreenServices::app())
        ScreenServices::showLinkButton(this, "btnRateus", app->canOpenRateUS());
    GameStates* states = ScreenServices::states();
    showHintPicture(states && states->getIsHint());
    ScreenServices::showBanner();
    setTouchEnabled(true);
}

bool ZylSettingScene::onPane(const kv::Vec2& view)
{
    Config* config = ScreenServices::config();
    const kv::Rect pane = config ? config->getMenuRect() : kv::Rect(150, 180, 180, 405);
    return pane.containsPoint(view);
}

bool ZylSettingScene::onTouchBegan(kv::Touch* touch, kv::Event*)
{
    if (closed)
        return false;
    // View coordinates of the design space: origin at the top left of the screen.
    const kv::Size win = kv::Director::getInstance()->getWinSize();
    const kv::Vec2 p = touch->getLocation();
    return !onPane(kv::Vec2(p.x, win.height - p.y));
}

void ZylSettingScene::onTouchEnded(kv::Touch*, kv::Event*) { close(); }

void ZylSettingScene::onKeyReleased(int, kv::Event*) { close(); }

void ZylSettingScene::close()
{
    if (closed)
        return;
    closed = true;
    retain();
    if (delegate)
        delegate->ZylSettingSceneDissmissed(this);
    if (auto* table = dynamic_cast<ZylPlayScene*>(getParent()))
        table->resumeEventlistener();
    removeFromParentAndCleanup(true);
    release();
}

void ZylSettingScene::btnMusicPressed(kv::Ref*)
{
    GameApp* app = ScreenServices::app();
    if (!app)
        return;
    if (app->getisMusicOn()) {
        ScreenServices::click();
        showSoundPicture(false);
        app->setisMusicOn(false);
    } else {
        showSoundPicture(true);
        app->setisMusicOn(true);
    }
}

void ZylSettingScene::btnHintPressed(kv::Ref*)
{
    ScreenServices::click();
    GameStates* states = ScreenServices::states();
    if (!states)
        return;
    const bool on = !states->getIsHint();
    states->setIsHint(on);
    showHintPicture(on);
}

void ZylSettingScene::btnRateusPressed(kv::Ref*)
{
    ScreenServices::click();
    if (GameApp* app = ScreenServices::app())
        app->openRateUS();
}

void ZylSettingScene::leaveFor(const std::function<void(ZylPlayScene*)>& next)
{
    if (closed)
        return;
    closed = true;
    ScreenServices::click();
    retain();
    if (delegate)
        delegate->ZylSettingSceneDissmissed(this);
    auto* table = dynamic_cast<ZylPlayScene*>(getParent());
    removeFromParentAndCleanup(true);
    next(table);
    release();
}

void ZylSettingScene::btnRecallPressed(kv::Ref*)
{
    leaveFor([](ZylPlayScene* table) {
        if (table)
            table->openRecentHands();
    });
}

void ZylSettingScene::btnMenuPressed(kv::Ref*)
{
    leaveFor([](ZylPlayScene* table) {
        if (table)
            table->saveGameStates();
        kv::Director::getInstance()->popScene();
    });
}
