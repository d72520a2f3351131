#include "Classes/table/TableOverlays.h"

#include <string>

#include "Classes/app/Sound.h"
#include "Classes/table/TableServices.h"
#include "Classes/table/ZylPlayScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"

#if KV_TABLE_WITH_PROMO
#include "Classes/promo/RecommendLayer.h"
#endif

namespace {

TableOverlays::SettingFactory g_setting;
TableOverlays::PaytableFactory g_paytable;
TableOverlays::ScreenFactory g_broke;
TableOverlays::ScreenFactory g_minBet;
TableOverlays::BannerFactory g_banner;
TableOverlays::ScreenFactory g_recall;

/// Stand-in screen: a dimmed full-screen layer with a title and one or two text buttons. It
/// swallows touches outside its buttons and closes on any released key, like the real overlays.
class StandInOverlay : public kv::LayerColor {
public:
    enum class Kind { Setting, Paytable, Broke, MinBet };

    static StandInOverlay* create(Kind kind, ZylPlayScene* table)
    {
        auto* layer = new (std::nothrow) StandInOverlay();
        if (!layer || !layer->initWithColor(kv::Color4B{0, 0, 0, 170})) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        layer->m_kind = kind;
        layer->m_table = table;
        layer->build();
        return layer;
    }

    bool onTouchBegan(kv::Touch*, kv::Event*) override { return true; }
    void onKeyReleased(int, kv::Event*) override { close(); }

private:
    void build()
    {
        const char* titles[] = {"SETTINGS", "PAYTABLE", "OUT OF CREDITS", "MINIMUM BET"};
        kv::Label* title = kv::Label::create(titles[int(m_kind)], "DS-DIGIT.TTF", 30);
        title->setName("overlayTitle");
        title->setPosition(240, 520);
        addChild(title);

        kv::Menu* menu = kv::Menu::create();
        menu->setName("overlayMenu");
        menu->setPosition(0, 0);
        auto button = [&](const char* text, const char* name, float y, std::function<void(kv::Ref*)> cb) {
            kv::Label* normal = kv::Label::create(text, "DS-DIGIT.TTF", 26);
            kv::Label* selected = kv::Label::create(text, "DS-DIGIT.TTF", 26);
            selected->setColor(kv::Color3B{229, 246, 118});
            kv::MenuItemSprite* item = kv::MenuItemSprite::create(normal, selected, nullptr, std::move(cb));
            item->setName(name);
            item->setPosition(240, y);
            menu->addChild(item);
        };
        button("CLOSE", "overlayClose", 400, [this](kv::Ref*) { close(); });
        if (m_kind == Kind::Setting)
            button("MENU", "overlayLeave", 340, [this](kv::Ref*) { leaveTable(); });
        addChild(menu);
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }

    void click() { TableServices::click(); }

    void close()
    {
        if (m_closed)
            return;
        m_closed = true;
        click();
        switch (m_kind) {
        case Kind::Setting:
        case Kind::Paytable:
            if (m_table) {
                if (m_kind == Kind::Setting)
                    m_table->ZylSettingSceneDissmissed(this);
                else
                    m_table->ZylPaytableSceneDissmissed(this);
                m_table->resumeEventlistener();
            }
            removeFromParentAndCleanup(true);
            break;
        case Kind::Broke:
        case Kind::MinBet:
            kv::Director::getInstance()->popScene();
            break;
        }
    }

    void leaveTable()
    {
        if (m_closed)
            return;
        m_closed = true;
        click();
        ZylPlayScene* table = m_table;
        if (table) {
            table->ZylSettingSceneDissmissed(this);
            table->saveGameStates();
        }
        retain();
        removeFromParentAndCleanup(true);
        kv::Director::getInstance()->popScene();
        release();
    }

    Kind m_kind = Kind::Setting;
    ZylPlayScene* m_table = nullptr;  // the parent table (or the table that opened the screen)
    bool m_closed = false;
};

} // namespace

void TableOverlays::setSettingFactory(SettingFactory f) { g_setting = std::move(f); }
void TableOverlays::setPaytableFactory(PaytableFactory f) { g_paytable = std::move(f); }
void TableOverlays::setBrokeFactory(ScreenFactory f) { g_broke = std::move(f); }
void TableOverlays::setMinBetFactory(ScreenFactory f) { g_minBet = std::move(f); }
void TableOverlays::setBannerFactory(BannerFactory f) { g_banner = std::move(f); }
void TableOverlays::setRecallFactory(ScreenFactory f) { g_recall = std::move(f); }

kv::Layer* TableOverlays::openRecall(ZylPlayScene* table) { return g_recall ? g_recall(table) : nullptr; }

void TableOverlays::reset()
{
    g_setting = nullptr;
    g_paytable = nullptr;
    g_broke = nullptr;
    g_minBet = nullptr;
    g_banner = nullptr;
    g_recall = nullptr;
}

kv::Layer* TableOverlays::openSetting(ZylPlayScene* table)
{
    return g_setting ? g_setting(table) : StandInOverlay::create(StandInOverlay::Kind::Setting, table);
}

kv::Layer* TableOverlays::openPaytable(ZylPlayScene* table, int variant)
{
    return g_paytable ? g_paytable(table, variant) : StandInOverlay::create(StandInOverlay::Kind::Paytable, table);
}

kv::Layer* TableOverlays::openBroke(ZylPlayScene* table)
{
    // The out-of-credits screen outlives the table it replaces: the stand-in keeps no link to it.
    return g_broke ? g_broke(table) : StandInOverlay::create(StandInOverlay::Kind::Broke, nullptr);
}

kv::Layer* TableOverlays::openMinBet(ZylPlayScene* table)
{
    return g_minBet ? g_minBet(table) : StandInOverlay::create(StandInOverlay::Kind::MinBet, table);
}

void TableOverlays::addRecommendBanner(ZylPlayScene* table)
{
    if (g_banner) {
        g_banner(table);
        return;
    }
#if KV_TABLE_WITH_PROMO
    if (RecommendLayer* banner = RecommendLayer::create()) {
        banner->setName("recommendLayer");
        banner->getCurAppInfo();
        table->addChild(banner, 30);
    }
#else
    (void)table;
#endif
}
