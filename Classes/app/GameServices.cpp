/*
 * Gives game code one place to reach the application's objects, resources and clock without
 * handling a missing application itself. Calls go through GameApp::getInstance() each time, so no
 * pointer is kept here that could outlive the application. Resource helpers turn a key into a file
 * or frame name through res() before asking the sprite frame cache.
 */
#include "Classes/app/GameServices.h"

#include "Classes/app/GameApp.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/app/Sound.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/GameStates.h"
#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

GameApp* GameServices::app() { return GameApp::getInstance(); }

// The application's own config wins over Config::current(). The result may be null; record()
// replaces that with the defaults, so bet limits can be read without a check.
Config* GameServices::config() {
    GameApp* a = app();
    if (a && a->getConfig()) return a->getConfig();
    return Config::current();
}

const Config& GameServices::record() {
    const Config* c = config();
    return c ? *c : Config::defaults();
}

GameStates* GameServices::states() {
    GameApp* a = app();
    return a ? a->getGameStates() : nullptr;
}

// Table rules apply when there are no game states yet.
DrawRule GameServices::drawRule() {
    GameStates* s = states();
    return s && s->getIsCasinoDraw() ? DrawRule::Casino : DrawRule::Table;
}

Sound* GameServices::sound() {
    GameApp* a = app();
    return a ? a->getSound() : nullptr;
}

// Needs the game states as well as the application, so sound counts as off until they exist.
bool GameServices::soundOn() {
    GameApp* a = app();
    return a && a->getGameStates() && a->getisMusicOn();
}

// Returns null while the sound setting is off, so a caller's single null check covers both a
// missing Sound and a muted game.
Sound* GameServices::effects() { return soundOn() ? sound() : nullptr; }

void GameServices::click() {
    if (Sound* s = effects()) s->playClickSound();
}

int GameServices::maxBet(const VariantRules& variant) { return record().getMaxBet(variant.id); }

int GameServices::minBet(const VariantRules& variant) { return record().getMinBet(variant.id); }

std::string GameServices::res(const std::string& key) {
    return ResourceManager::defaultResourceManager()->getResourceName(key);
}

kv::Vec2 GameServices::pos(const std::string& key) {
    return ResourceManager::defaultResourceManager()->getItemPosition(key);
}

// Both arguments are resource keys, not file names; frame() and frameSprite() map their keys the
// same way.
void GameServices::addAtlas(const std::string& plistKey, const std::string& pngKey) {
    kv::SpriteFrameCache::shared().addSpriteFramesWithFile(res(plistKey), res(pngKey));
}

kv::SpriteFrame* GameServices::frame(const std::string& key) {
    return kv::SpriteFrameCache::shared().getSpriteFrameByName(res(key));
}

kv::Sprite* GameServices::frameSprite(const std::string& key) {
    return kv::Sprite::createWithSpriteFrameName(res(key));
}

void GameServices::showBanner() {
    if (GameApp* a = app()) a->showOrCloseAdMob(true, pos("common_down_admob"));
}

long GameServices::now() { return static_cast<long>(kv::Clock::now()); }
