/*
 * Static shortcuts from the screens to the application singleton, the resource tables, the sprite
 * frame cache and the clock. The helpers that go through the application look it up on each call
 * and test it for null, so a screen can run without one. Atlases, frames and sprites are asked for
 * by the name res() maps a key to, not by the key itself.
 */
#include "Classes/screens/ScreenServices.h"

#include "engine/scene/Node.h"

#include "Classes/app/GameApp.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/app/Sound.h"
#include "Classes/cards/Config.h"
#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

GameApp* ScreenServices::app() { return GameApp::getInstance(); }

// Prefers the application's own configuration and falls back to Config::current() when there is no
// application or it holds none.
Config* ScreenServices::config()
{
    GameApp* a = app();
    if (a && a->getConfig())
        return a->getConfig();
    return Config::current();
}

GameStates* ScreenServices::states()
{
    GameApp* a = app();
    return a ? a->getGameStates() : nullptr;
}

bool ScreenServices::soundOn()
{
    // The music flag alone is not enough: without game states the sound counts as off.
    GameApp* a = app();
    return a && a->getGameStates() && a->getisMusicOn();
}

void ScreenServices::click()
{
    GameApp* a = app();
    if (a && a->getSound() && soundOn())
        a->getSound()->playClickSound();
}

std::string ScreenServices::res(const std::string& key)
{
    return ResourceManager::defaultResourceManager()->getResourceName(key);
}

kv::Vec2 ScreenServices::pos(const std::string& key)
{
    return ResourceManager::defaultResourceManager()->getItemPosition(key);
}

void ScreenServices::addAtlas(const std::string& plistKey, const std::string& pngKey)
{
    kv::SpriteFrameCache::shared().addSpriteFramesWithFile(res(plistKey), res(pngKey));
}

kv::SpriteFrame* ScreenServices::frame(const std::string& key)
{
    return kv::SpriteFrameCache::shared().getSpriteFrameByName(res(key));
}

kv::Sprite* ScreenServices::frameSprite(const std::string& key)
{
    return kv::Sprite::createWithSpriteFrameName(res(key));
}

void ScreenServices::showBanner()
{
    if (GameApp* a = app())
        a->showOrCloseAdMob(true, pos("common_down_admob"));
}

void ScreenServices::showLinkButton(kv::Node* root, const char* name, bool available)
{
    // A null root or a name that is not found leaves nothing to show or hide.
    if (kv::Node* button = root ? root->findNodeByName(name) : nullptr)
        button->setVisible(available);
}

long ScreenServices::now() { return static_cast<long>(kv::Clock::now()); }
