/*
 * Gives the table one place to reach the app's config, saved states, sound and resources. The app
 * is looked up afresh on each call and may be absent, in which case pointers come back null, sound
 * counts as off and bet limits come from the variant.
 */
#include "Classes/table/TableServices.h"

#include "Classes/app/GameApp.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/rules/VariantRules.h"

GameApp* TableServices::app() { return GameApp::getInstance(); }

Config* TableServices::config()
{
    GameApp* a = app();
    return a ? a->getConfig() : nullptr;
}

GameStates* TableServices::states()
{
    GameApp* a = app();
    return a ? a->getGameStates() : nullptr;
}

Sound* TableServices::sound()
{
    GameApp* a = app();
    return a ? a->getSound() : nullptr;
}

bool TableServices::soundOn()
{
    GameApp* a = app();
    // The music setting alone is not enough: without a Sound object the answer is false.
    return a && a->getSound() && a->getisMusicOn();
}

std::string TableServices::res(const std::string& key)
{
    return ResourceManager::defaultResourceManager()->getResourceName(key);
}

kv::Vec2 TableServices::pos(const std::string& key)
{
    return ResourceManager::defaultResourceManager()->getItemPosition(key);
}

int TableServices::maxBet(const VariantRules& variant)
{
    Config* c = config();
    // The config's limit for this variant id takes precedence over the one in the rules row.
    return c ? c->getMaxBet(variant.id) : variant.maxBet;
}

int TableServices::minBet(const VariantRules& variant)
{
    Config* c = config();
    return c ? c->getMinBet(variant.id) : variant.minBet;
}
