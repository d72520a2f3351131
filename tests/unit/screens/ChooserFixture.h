#pragma once
// The chooser on the headless engine, pushed over an empty home scene, with access to its fields.
#include "Classes/screens/MenuSprite.h"
#include "Classes/screens/PagePoint.h"
#include "Classes/screens/ZylChooseSceneLoader.h"
#include "ScreensFixture.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

/// White-box access to the chooser (it names this struct its friend).
struct ZylChooseSceneProbe {
    ZylChooseScene* c;
    float x(int item) { return c->getItem(item)->getPositionX(); }
    kv::Vec2& velocity() { return c->velocity; }
    float& countdown() { return c->countdown; }
    int& bonusPending() { return c->bonusPending; }
    kv::Layer* layer(const char* which) {
        const std::string w = which;
        return w == "exchange" ? c->layerExchange : w == "none" ? c->layerNoExchange : c->layerExchangeSuc;
    }
    kv::Sprite* expBar() { return c->expBar; }
    kv::Label* exResult() { return c->labelExResult; }
    std::string bonusTime() { return c->labelBonusTime ? c->labelBonusTime->getString() : "<none>"; }
    kv::MenuItemImage* btnBack() { return c->btnBack; }
    kv::MenuItemImage* btnExchange() { return c->btnExchange; }
};

class ChooserTest : public ScreensTest {
protected:
    /// Opens the chooser (one frame: entered, bonus checked, first update done).
    ZylChooseScene* openChooser() {
        director()->pushScene(kv::Scene::create());
        frames(1);
        m_chooser = push<ZylChooseScene, ZylChooseSceneLoader>("choosescene", "ZylChooseScene");
        return m_chooser;
    }
    ZylChooseSceneProbe probe() { return ZylChooseSceneProbe{m_chooser}; }

    ZylChooseScene* m_chooser = nullptr;
};
