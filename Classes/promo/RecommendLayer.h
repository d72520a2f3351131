#pragma once
// The cross-promotion banner on the home screen.
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/promo/RecommendInfoDelegate.h"
#include "Classes/promo/RecommendLayerDelegate.h"
#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

namespace kv {
class Array;
class Dictionary;
class Sprite;
class Texture2D;
}  // namespace kv
class RecommendInfo;

/// The cross-promotion banner: a hidden layer that asks its feed for the current offer at
/// once, shows the offer's picture in the lower-left corner once it is on disk (scaled down
/// to fit the 480 x 80 banner box), refreshes every 20 seconds while running, hides when the
/// device goes offline, and opens the offer's link when the picture is touched. A touch on
/// the picture is claimed (nothing behind it reacts); none is taken while the screen holds
/// its input for an overlay. Destroying the layer cancels its transfers without waiting.
///
/// Use: `auto* banner = RecommendLayer::create(); banner->getCurAppInfo(); screen->addChild(banner, 3);`
/// The layer owns (retains) its feed, app list, current app, banner sprite and target; the
/// delegate is not owned. Main thread only.
class RecommendLayer : public kv::Layer, public RecommendInfoDelegate {
public:
    /// Seconds between two refreshes.
    static constexpr float kRefreshInterval = 20.0f;
    /// The banner box, in design units, from the screen's lower-left corner.
    static constexpr float kBannerWidth = 480.0f;
    static constexpr float kBannerHeight = 80.0f;

    RecommendLayer();
    ~RecommendLayer() override;
    KV_CREATE_FUNC(RecommendLayer)
    /// Touches on, feed made and asked for the offer, layer hidden.
    bool init() override;

    void recommendInfoCheckSucess(kv::Ref* object) override;
    void recommendInfoRequestSucess(kv::Ref* object) override;
    virtual kv::Array* getAppList() { return appList; }
    /// Retains the new list and releases the old one.
    virtual void setAppList(kv::Array* list);
    virtual RecommendLayerDelegate* getDelegate() { return delegate; }
    virtual void setDelegate(RecommendLayerDelegate* d) { delegate = d; }
    virtual bool getisloadFinished() { return isloadFinished; }
    virtual void setisloadFinished(bool finished) { isloadFinished = finished; }
    virtual kv::Node* getTarget() { return target; }
    /// Retains the new target and releases the old one.
    virtual void setTarget(kv::Node* node);

    /// Picks the app to show (the only one, or one at random) and asks the feed for its
    /// picture; without apps asks the feed for the offer.
    void getCurAppInfo();
    /// Starts loading the current app's picture from disk, when it is there.
    void loadRecommendImage();
    /// Puts a loaded picture on screen (nothing for a null texture) and shows the layer.
    void loadCallBack(kv::Texture2D* texture);
    /// Opens the current app's link when the touch lands on the shown picture and claims the
    /// touch then; false otherwise, and always while an overlay covers the screen.
    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    /// The 20-second refresh.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    /// True for a link the banner may open: http, https or market addresses.
    static bool isOpenableLink(const std::string& url);

    kv::Sprite* getBannerSprite() const { return bannerSprite; }
    /// Where the shown picture is drawn, in the layer's space; empty when none is shown.
    kv::Rect bannerBox() const;
    /// True while a screen this banner sits on holds its input (an overlay is open).
    bool isCovered() const;
    kv::Dictionary* getCurrentApp() const { return currentApp; }
    RecommendInfo* getFeed() const { return feed; }

private:
    void setCurrentApp(kv::Dictionary* app);
    void hideWhenOffline(bool onlyWithParent);

    kv::Array* appList = nullptr;
    kv::Sprite* bannerSprite = nullptr;
    RecommendInfo* feed = nullptr;
    int32_t refreshCounter = 0;
    kv::Dictionary* currentApp = nullptr;
    kv::Node* target = nullptr;
    RecommendLayerDelegate* delegate = nullptr;
    bool isloadFinished = false;
    std::string loadingIcon;                                          // picture file being loaded, "" when none
    std::shared_ptr<bool> aliveToken = std::make_shared<bool>(true);  // false once destroyed
};
