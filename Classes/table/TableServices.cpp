#include "Classes/table/TableServices.h"

#include "Classes/app/GameApp.h"
#include "Classes/app/ResourceManager.h"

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
