/*
 * Shows the pays of one poker variant over the play table, with its return under perfect play and
 * a light on the column of the bet. Nodes and handlers are bound from the layout first;
 * setGameType then fills the screen, since the picture, the close button and the return line all
 * depend on the variant it stores. showBet can be called again whenever the bet changes and
 * redraws just the light and the line. Nodes the layout lacks are skipped. The close button and
 * the keys both end in btnClosePressed, whose closed flag lets it run once.
 */
#include "Classes/screens/ZylPaytableScene.h"
#include "Classes/app/GameFonts.h"

#include <cstdio>

#include "Classes/cards/strategy/PerfectPlay.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/screens/ZylStrategyScene.h"
#include "Classes/table/ZylPaytableSceneDelegate.h"
#include "Classes/table/ZylPlayScene.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

// The result points into the row that forId returns, so the caller owns nothing and must test for
// null before use.
const ZylPaytableScene::Pictures* ZylPaytableScene::picturesOf(int variant) {
    const VariantRules* row = VariantRules::forId(variant);
    return row ? &row->pictures.paytable : nullptr;
}

ZylPaytableScene::~ZylPaytableScene() {
    KV_SAFE_RELEASE_NULL(paytableScroll);
    KV_SAFE_RELEASE_NULL(paytableUp);
    KV_SAFE_RELEASE_NULL(btnClose);
}

bool ZylPaytableScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylPaytableScene");
    setKeypadEnabled(true);
    return true;
}

std::function<void(kv::Ref*)> ZylPaytableScene::onResolveMenuSelector(kv::Ref* target, const char* name) {
    SCREEN_SELECTOR("btnClosePressed", btnClosePressed);
    return nullptr;
}

// Each member bound here is released once in the destructor, so a new one needs a line in both
// places.
bool ZylPaytableScene::onAssignMember(kv::Ref* target, const char* name, kv::Node* node) {
    SCREEN_MEMBER("paytableScroll", kv::ScrollView, paytableScroll);
    SCREEN_MEMBER("paytableUp", kv::Sprite, paytableUp);
    SCREEN_MEMBER("btnClose", kv::MenuItemImage, btnClose);
    return false;
}

void ZylPaytableScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {
    if (paytableScroll) paytableScroll->setBounceable(false);
    ScreenServices::showBanner();
    setKeypadEnabled(true);
}

// gameType is stored first because showBet and openStrategy read the member, not an argument.
// showPerfectPlayReturn writes the line for the variant as a whole, then showBet overwrites it for
// the maximum bet and lights column 4, the last of the five. A variant without rules skips
// showBet.
void ZylPaytableScene::setGameType(PLAY_LEVEL_TYPE variant) {
    gameType = variant;
    changePaytableContent(variant);
    changeBackButtonTexture(variant);
    showPerfectPlayReturn(variant);
    if (const VariantRules* rules = VariantRules::forId(int(variant))) showBet(rules->maxBet, 4);
    addStrategyButton();
}

const std::vector<std::string>& ZylPaytableScene::places() {
    static const std::vector<std::string> names = {"paytableStrategyAt"};
    return names;
}

// Runs on each setGameType, so the test for "strategyMenu" keeps a change of variant from adding a
// second button. The callback reads gameType when pressed, so one button serves whichever variant
// is shown by then.
void ZylPaytableScene::addStrategyButton() {
    const kv::Node* place = findNodeByName("paytableStrategyAt");
    if (getChildByName("strategyMenu") || !place) return;
    ScreenLayout::addPlacedButton(this, *place, "STRATEGY", 13, "btnStrategy", "strategyMenu",
                                  [this](kv::Ref*) { openStrategy(); });
}

void ZylPaytableScene::openStrategy() {
    if (closed || getChildByName("ZylStrategyScene")) return;
    ScreenServices::click();
    if (ZylStrategyScene* screen = ZylStrategyScene::create(gameType, false)) addChild(screen, 10);
}

void ZylPaytableScene::changePaytableContent(PLAY_LEVEL_TYPE variant) {
    const Pictures* pictures = picturesOf(variant);
    if (!pictures) return;
    // The atlas has to be loaded before the picture and the header are looked up in it by name.
    ScreenServices::addAtlas(pictures->plist, pictures->png);
    kv::Sprite* picture = ScreenServices::frameSprite(pictures->paytable);
    picture->setName("paytablePicture");
    picture->setAnchorPoint(kv::Vec2(0, 0));
    picture->setPosition(0, 0);
    kv::Layer* layer = kv::Layer::create();
    layer->setName("paytableContent");
    layer->addChild(picture);

    if (paytableScroll) {
        kv::Director* director = kv::Director::getInstance();
        const kv::Size w = director->getWinSize();
        const kv::Size v = director->getVisibleSize();
        const kv::Size s = paytableScroll->getViewSize();
        const kv::Vec2 p = paytableScroll->getPosition();
        // Position and view size are stretched by the ratio of the window to the visible size;
        // where the two are equal they stay as laid out.
        paytableScroll->setPosition(p.x * w.width / v.width, p.y * w.height / v.height);
        const kv::Size view(s.width * w.width / v.width, s.height * w.height / v.height);
        paytableScroll->setViewSize(view);
        // The layer is taller than the picture by 0.6 of the height the window has beyond the
        // visible area: 800 against 700 adds 60.
        const float height = picture->getContentSize().height + (w.height - v.height) * 0.6f;
        layer->setContentSize(kv::Size(w.width, height));
        // Lines up the top of the layer with the top of the view, as y grows upwards: a layer 700
        // high in a view of 500 starts at -200, so its upper part shows first.
        layer->setPosition(0, view.height - height);
        paytableScroll->setContainer(layer);
    }
    if (paytableUp)
        if (kv::SpriteFrame* header = ScreenServices::frame(pictures->header)) paytableUp->setSpriteFrame(header);
}

void ZylPaytableScene::changeBackButtonTexture(PLAY_LEVEL_TYPE variant) {
    const Pictures* pictures = picturesOf(variant);
    if (!pictures || !btnClose) return;
    // Loaded here as well, so this method does not depend on changePaytableContent having run. A
    // frame that is not found leaves the button the picture it has.
    ScreenServices::addAtlas(pictures->plist, pictures->png);
    if (kv::SpriteFrame* normal = ScreenServices::frame(pictures->closeNormal)) btnClose->setNormalSpriteFrame(normal);
    if (kv::SpriteFrame* selected = ScreenServices::frame(pictures->closeSelected))
        btnClose->setSelectedSpriteFrame(selected);
    btnClose->setPosition(ScreenServices::pos(pictures->closePosition));
}

namespace {
// The reports are baked with the resources by the analyser, one per draw, and never change while
// the game runs.
const std::string& perfectPlayReport(bool casino) {
    auto load = [](const char* name) {
        const std::string path = kv::FileUtils::shared().fullPathForFilename(name);
        if (path.empty()) std::printf("[paytable] %s not found, the return line stays hidden\n", name);
        return path.empty() ? std::string() : kv::FileUtils::shared().getStringFromFile(path);
    };
    // Both reports are read on the first call, whichever draw is asked for, and kept until the
    // program ends. A missing file is remembered too, so its message is printed once.
    static const std::string tableReport = load("perfect_play.txt");
    static const std::string casinoReport = load("perfect_play_casino.txt");
    return casino ? casinoReport : tableReport;
}
}  // namespace

void ZylPaytableScene::showBet(int bet, int column) {
    const VariantRules* rules = VariantRules::forId(int(gameType));
    if (!rules) return;
    // The column of the bet, over the picture's grid of pays: the geometry the baker drew it with
    // (columns 52 wide ending 16 from the right edge, the header row and one row per hand, 30
    // high, from 58 below the top).
    kv::Node* picture = paytableScroll && paytableScroll->getContainer()
                            ? paytableScroll->getContainer()->getChildByName("paytablePicture")
                            : nullptr;
    if (picture) {
        // The old light goes first, or the translucent layers would pile up with each change of
        // bet. Column -1 stops after this step and leaves the picture unlit.
        if (kv::Node* old = picture->getChildByName("paytableBetLight")) old->removeFromParent();
        if (column >= 0 && column < 5) {
            const kv::Size size = picture->getContentSize();
            // On a picture 480 wide the grid starts at 480 - 12 - 260 - 4 = 204. Column 4 is then
            // lit from 204 + 208 + 1 = 413 to 463, one pixel inside the column on both sides. Nine
            // hands and the header row give a height of 300.
            const float colW = 52, colX0 = size.width - 12 - 5 * colW - 4;
            const float height = 30.0f * float(rules->paytable.size() + 1);
            kv::LayerColor* light = kv::LayerColor::create(kv::Color4B(255, 214, 90, 52), colW - 2, height);
            light->setName("paytableBetLight");
            light->setPosition(colX0 + colW * float(column) + 1, size.height - 58 - height);
            picture->addChild(light);
        }
    }
    auto* line = dynamic_cast<kv::Label*>(getChildByName("paytableReturn"));
    if (!line) return;
    // The return at that bet under the draw the table deals with.
    const bool casino = ScreenServices::drawRule() == DrawRule::Casino;
    double rate = 0;
    // The rate is a fraction, so 0.9954 is written as 99.54 %. A bet the report cannot answer
    // hides the line, so that it does not keep the figure of an earlier bet.
    if (!PerfectPlay::returnAtBetFromReport(perfectPlayReport(casino), int(gameType), bet, rules->maxBet, rate)) {
        line->setVisible(false);
        return;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%.2f %% with perfect play at bet %d%s", rate * 100.0, bet,
                  casino ? ", casino draw" : "");
    line->setString(text);
    line->setVisible(true);
}

void ZylPaytableScene::showPerfectPlayReturn(PLAY_LEVEL_TYPE variant) {
    auto* line = dynamic_cast<kv::Label*>(getChildByName("paytableReturn"));
    if (!line) return;
    const bool casino = ScreenServices::drawRule() == DrawRule::Casino;
    double rate = 0;
    if (!PerfectPlay::returnFromReport(perfectPlayReport(casino), variant, rate)) {
        line->setVisible(false);
        return;
    }
    char text[80];
    std::snprintf(text, sizeof text, "%.2f %% with perfect play%s", rate * 100.0, casino ? ", casino draw" : "");
    line->setString(text);
    line->setVisible(true);
}

void ZylPaytableScene::btnClosePressed(kv::Ref*) {
    if (closed) return;
    // Set before anything else, so a key or a second press that arrives during the closing does
    // nothing.
    closed = true;
    ScreenServices::click();
    // Removal may drop the last reference, so the layer holds itself until the end. The delegate
    // and the table are told while the layer is still a child, because getParent finds no table
    // after the removal.
    retain();
    if (delegate) delegate->ZylPaytableSceneDissmissed(this);
    if (auto* table = dynamic_cast<ZylPlayScene*>(getParent())) table->resumeEventlistener();
    removeFromParentAndCleanup(true);
    release();
}

void ZylPaytableScene::onKeyReleased(int, kv::Event*) {
    // The Strategy screen over the overlay takes the keys while it is open.
    if (getChildByName("ZylStrategyScene")) return;
    btnClosePressed(this);
}
