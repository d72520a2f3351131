#pragma once
// The chooser on the headless engine, pushed over an empty home scene, with access to its fields.
#include "Classes/screens/MenuSprite.h"
#include "Classes/screens/PagePoint.h"
#include "Classes/screens/ZylChooseSceneLoader.h"
#include "ScreensFixture.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

/// White-box access to the chooser (defined in ChooserProbe.cpp, the one file of the screens'
/// tests that reaches the chooser's private members).
struct ZylChooseSceneProbe {
    ZylChooseScene* c;
    float x(int item) { return c->getItem(item)->getPositionX(); }
    kv::Vec2& velocity();
    float& countdown();
    int& bonusPending();
    /// The exchange dialog: "exchange" (the offer), "none" (nothing to exchange) or the result.
    kv::Layer* layer(const char* which);
    kv::Sprite* expBar();
    kv::Label* exResult();
    std::string bonusTime();
    kv::MenuItemImage* btnBack();
    kv::MenuItemImage* btnExchange();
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
