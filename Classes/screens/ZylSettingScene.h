#pragma once
// The settings overlay over the play table.
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include <functional>
#include <string>
#include <vector>

namespace kv {
class MenuItemImage;
}
class ZylSettingSceneDelegate;
class ZylPlayScene;

/// The settings overlay over the play table ("settingscene"): sound toggle, rate us and the
/// menu button that leaves the table, and under that pane the desktop options (music, effects,
/// deal speed, four-colour deck, the draw, the mistake log). A touch outside both panes or any key closes it. The table
/// is its parent and delegate (not owned); it retains its bound buttons.
class ZylSettingScene : public kv::Layer,
                        public kv::SelectorResolver,
                        public kv::MemberAssigner,
                        public kv::NodeLoaderListener {
public:
    ~ZylSettingScene() override;
    KV_CREATE_FUNC(ZylSettingScene)
    bool init() override;

    virtual ZylSettingSceneDelegate* getDelegate() { return delegate; }
    virtual void setDelegate(ZylSettingSceneDelegate* d) { delegate = d; }

    std::function<void(kv::Ref*)> onResolveMenuSelector(kv::Ref* target, const char* name) override;
    bool onAssignMember(kv::Ref* target, const char* name, kv::Node* node) override;
    /// Shows the sound toggle in the current setting.
    void onNodeLoaded(kv::Node* node, kv::NodeLoader* loader) override;
    /// Claims (and swallows) a touch outside the pane; touches on the pane go to its buttons.
    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    /// A claimed touch closes the overlay.
    void onTouchEnded(kv::Touch* touch, kv::Event* event) override;
    /// Any key closes the overlay.
    void onKeyReleased(int keyCode, kv::Event* event) override;

    /// Leaves the table: the round is saved and the table's scene popped.
    void btnMenuPressed(kv::Ref* sender);
    /// Sound off (click first) or on (no click); only the stored setting changes.
    void btnMusicPressed(kv::Ref* sender);
    void btnRateusPressed(kv::Ref* sender);
    /// Closes the overlay and opens the "Recent hands" screen over the table.
    void btnRecallPressed(kv::Ref* sender);
    /// Turns the table's hint on or off (stored at once) and shows the new state.
    void btnHintPressed(kv::Ref* sender);
    /// The desktop options: each press moves its switch on (the sound setting stays the master).
    void btnMusicTrackPressed(kv::Ref* sender);
    void btnEffectsPressed(kv::Ref* sender);
    /// Normal -> fast -> instant -> normal.
    void btnSpeedPressed(kv::Ref* sender);
    void btnFourColourPressed(kv::Ref* sender);
    /// Turns the automatic holds of a deal on or off (from the next deal).
    void btnAutoHoldPressed(kv::Ref* sender);
    /// The win bursts: full for every win (the default) or calm, sized by the win.
    void btnBurstPressed(kv::Ref* sender);
    /// The table's draw: its own (a discard can come back) or the casino's (never); stored at once.
    void btnCasinoDrawPressed(kv::Ref* sender);
    /// Closes the overlay and opens the "Mistakes" screen over the table.
    void btnMistakesPressed(kv::Ref* sender);

    /// True when a point in view coordinates (origin top-left) lies on the pane, the options or
    /// the way to the mistake log.
    bool onPane(const kv::Vec2& view) const;
    /// The options pane in view coordinates (its picture's box in the layout).
    kv::Rect optionsPane() const;
    /// The nodes the screen reads positions from: its layout must have them.
    static const std::vector<std::string>& places();

private:
    /// The box of the layout's node `name` in view coordinates (empty when it is missing).
    kv::Rect viewBox(const char* name) const;
    void close();
    /// Closes the overlay as its buttons that leave it do (click, delegate, removal), then
    /// runs `next` with the table it covered (nullptr when it had none).
    void leaveFor(const std::function<void(ZylPlayScene*)>& next);
    void showSoundPicture(bool on);
    void showHintPicture(bool on);

    void showOptionPictures();

    kv::MenuItemImage* btnMusic = nullptr;
    kv::MenuItemImage* btnHint = nullptr;
    kv::MenuItemImage* btnMusicTrack = nullptr;
    kv::MenuItemImage* btnEffects = nullptr;
    kv::MenuItemImage* btnSpeed = nullptr;
    kv::MenuItemImage* btnFourColour = nullptr;
    kv::MenuItemImage* btnAutoHold = nullptr;
    kv::MenuItemImage* btnBurst = nullptr;
    kv::MenuItemImage* btnCasinoDraw = nullptr;
    ZylSettingSceneDelegate* delegate = nullptr;
    bool closed = false;
};
