#pragma once
#include <functional>

namespace kv {
class Layer;
class Node;
}  // namespace kv
class ZylPlayScene;

/// Where the table gets the layers it opens over itself or in its place: the settings and
/// paytable overlays, the out-of-credits screen, the minimum-bet prompt and the recommendation
/// banner. The screens module installs the real ones with the setters (once, at start-up);
/// until then each opener returns nullptr and the table carries on without the layer (the banner
/// falls back to the recommendation layer). A returned layer is autoreleased; the table adds it
/// where it belongs.
class TableOverlays {
public:
    /// Makes the settings overlay with `table` as its delegate (the table adds it at z 7).
    using SettingFactory = std::function<kv::Layer*(ZylPlayScene* table)>;
    /// Makes the paytable overlay of `variant` with `table` as its delegate.
    using PaytableFactory = std::function<kv::Layer*(ZylPlayScene* table, int variant)>;
    /// Makes the out-of-credits layer (the table puts it into a scene of its own) or the
    /// minimum-bet prompt (the table adds it inside a holder node at z 7).
    using ScreenFactory = std::function<kv::Layer*(ZylPlayScene* table)>;
    /// Adds the recommendation banner to the table (z 30).
    using BannerFactory = std::function<void(ZylPlayScene* table)>;

    static void setSettingFactory(SettingFactory f);
    static void setPaytableFactory(PaytableFactory f);
    static void setBrokeFactory(ScreenFactory f);
    static void setMinBetFactory(ScreenFactory f);
    static void setBannerFactory(BannerFactory f);
    /// Makes the "Recent hands" screen shown over the table.
    static void setRecallFactory(ScreenFactory f);
    /// Makes the "Mistakes" screen shown over the table.
    static void setMistakesFactory(ScreenFactory f);

    static kv::Layer* openSetting(ZylPlayScene* table);
    static kv::Layer* openPaytable(ZylPlayScene* table, int variant);
    static kv::Layer* openBroke(ZylPlayScene* table);
    static kv::Layer* openMinBet(ZylPlayScene* table);
    static void addRecommendBanner(ZylPlayScene* table);
    /// The "Recent hands" screen; nullptr until the screens module installed it.
    static kv::Layer* openRecall(ZylPlayScene* table);
    /// The "Mistakes" screen; nullptr until the screens module installed it.
    static kv::Layer* openMistakes(ZylPlayScene* table);
};
