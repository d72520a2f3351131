#pragma once
#include "Classes/screens/MenuFocus.h"
#include "Classes/screens/QuitLayerDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace kv {
class Array;
class MenuItemImage;
class Sprite;
}  // namespace kv
class BackgroundDiaplay;
class ZylBuildRegion;
class ZylStockRegion;

/// The home screen, made by the layout reader from "homescene": eight buttons (play, help,
/// statistics, high score, sound, rate us, more games, buy chips), four swinging lights, the
/// animated title and a self-running demonstration that deals, holds and draws a royal flush
/// over and over. The back key opens the quit dialog. It retains its bound members, its deck,
/// regions and arrays (released in the destructor); highlights, card backs and the caption
/// strip are its children. It stays at the bottom of the scene stack. Main thread only.
class ZylMainScene : public kv::Layer,
                     public kv::SelectorResolver,
                     public kv::MemberAssigner,
                     public kv::NodeLoaderListener,
                     public QuitLayerDelegate {
public:
    /// Demonstration phases.
    enum Phase { kPhaseDeal = 0, kPhaseHold = 1, kPhaseDraw = 2 };

    ZylMainScene();
    ~ZylMainScene() override;
    KV_CREATE_FUNC(ZylMainScene)
    bool init() override;

    std::function<void(kv::Ref*)> onResolveMenuSelector(kv::Ref* target, const char* name) override;
    bool onAssignMember(kv::Ref* target, const char* name, kv::Node* node) override;
    /// Builds the title animation, the lights, the demonstration deck and the banners.
    void onNodeLoaded(kv::Node* node, kv::NodeLoader* loader) override;
    /// Schedules the per-frame update and shows the sound toggle in the current setting.
    void onEnter() override;
    void onExit() override;
    /// Steps the cards and the demonstration.
    void update(float dt) override;

    // Buttons
    void playgamePress(kv::Ref* sender);
    void helpPress(kv::Ref* sender);
    void statsPress(kv::Ref* sender);
    /// Opens the "Mistakes" screen over the home screen.
    void mistakesPress(kv::Ref* sender);
    void highscorePress(kv::Ref* sender);
    void rateusPress(kv::Ref* sender);
    void moregamePress(kv::Ref* sender);
    /// Opens the last hands played.
    void recallPress(kv::Ref* sender);
    void btnBuyChipPressed(kv::Ref* sender);
    /// Sound off (click first, music paused) or on (music started, no click).
    void soundPress(kv::Ref* sender);

    // Demonstration
    /// Makes the 52 cards, the stock pile, the five slots and their highlights; picks a suit.
    void initCardData();
    /// One step of the deal / hold / draw demonstration (seconds).
    void dealCard(float dt);
    /// Shows or hides the card back of slot 1..5; any other slot value means all five.
    void showBgCard(bool show, int slot);
    /// Makes the five highlights blink (one-second period).
    void showBright();
    void removeBright();

    /// Enables or disables all eight buttons and the recent hands button.
    void setBtnEnble(bool enable);
    /// The back key opens the quit dialog (unless it is open); Enter or Space plays (or presses
    /// the focused button); the arrow keys move the focus over the buttons.
    void onKeyRelease(int keyCode, kv::Event* event);
    void onKeyReleased(int keyCode, kv::Event* event) override { onKeyRelease(keyCode, event); }
    /// The dialog closed and was removed: buttons back on.
    void quitLayerDidDissmiss(QuitLayer* layer) override;
    /// The dialog is closing: the home layer's listeners come back 0.3 s later.
    void quitLayerCloseCallback();
    void callbackUpdate(float dt);

    bool isQuitLayerOpen() const { return isQuitOpen; }

private:
    void refreshSoundLook();
    ZylBuildRegion* slot(int k) const;

    kv::MenuItemImage* soundItem = nullptr;
    kv::MenuItemImage* rateItem = nullptr;
    kv::MenuItemImage* recallItem = nullptr;  ///< the last hands played (ZylRecallScene)
    kv::MenuItemImage* highScoreItem = nullptr;
    kv::MenuItemImage* moreItem = nullptr;
    kv::MenuItemImage* helpItem = nullptr;
    kv::MenuItemImage* stateItem = nullptr;
    kv::MenuItemImage* playItem = nullptr;
    kv::MenuItemImage* buyItem = nullptr;
    kv::Sprite* light1 = nullptr;
    kv::Sprite* light2 = nullptr;
    kv::Sprite* light3 = nullptr;
    kv::Sprite* light4 = nullptr;
    kv::Sprite* kestravaneitem = nullptr;

    kv::Array* deck = nullptr;
    kv::Array* stockCards = nullptr;
    ZylStockRegion* stockRegion = nullptr;
    kv::Array* slotCards[5] = {};
    ZylBuildRegion* slots[5] = {};
    kv::Array* buildRegions = nullptr;
    kv::Sprite* highlights[5] = {};
    kv::Array* cardBacks = nullptr;

    int phase = kPhaseDeal;
    float mainTimer = 0;
    float holdTimer = 0;
    int step = 0;
    int demoSuit = 1;  // 1..4, suit index + 1
    BackgroundDiaplay* rewardDisplay = nullptr;
    bool isQuitOpen = false;
    MenuFocus focus;
};
