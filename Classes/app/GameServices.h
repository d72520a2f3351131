#pragma once
// The short ways from the screens and the table to the application's services (states, sound, host calls).
#include <string>

#include "Classes/cards/rules/DrawRule.h"
#include "engine/base/Vec2.h"

namespace kv {
class Node;
class Sprite;
class SpriteFrame;
}  // namespace kv
class Config;
class GameApp;
class GameStates;
class Sound;
struct VariantRules;

/// The short ways from the screens and the table to the application's services: the
/// configuration record, the state store, the sound player and its setting, resource look-ups,
/// the banner hook and the clock. Nothing is owned here; every call asks the application object
/// afresh, so a screen or a table also works (quietly) without a launched application.
class GameServices {
public:
    static GameApp* app();
    /// The application's configuration record, else the live one, else nullptr.
    static Config* config();
    /// The record every geometry, timing and limit is read from: config(), or the defaults when
    /// there is none (a screen opened without a launched application).
    static const Config& record();
    static GameStates* states();
    static Sound* sound();
    /// The draw the table deals and every strategy figure is measured with: the casino draw when
    /// the option "settings_casino_draw" is on, else the table's own (also without a store).
    static DrawRule drawRule();
    /// The sound setting; false without an application or its state store.
    static bool soundOn();
    /// The sound player when effects may play now (the sound setting is on), else nullptr. Every
    /// effect goes through here: `if (Sound* s = GameServices::effects()) s->playBetSound();`.
    static Sound* effects();
    /// Plays the click effect when effects may play.
    static void click();
    /// The configured maximum bet of a variant.
    static int maxBet(const VariantRules& variant);
    /// The configured minimum bet of a variant.
    static int minBet(const VariantRules& variant);
    /// File or frame name of a resource key ("" when absent).
    static std::string res(const std::string& key);
    /// Design position of an item key ((0, 0) when absent).
    static kv::Vec2 pos(const std::string& key);
    /// Loads the atlas named by two resource keys into the sprite-frame cache.
    static void addAtlas(const std::string& plistKey, const std::string& pngKey);
    /// The cached frame a resource key names (nullptr + diagnostic when missing).
    static kv::SpriteFrame* frame(const std::string& key);
    /// A new sprite (autoreleased) showing the frame a resource key names.
    static kv::Sprite* frameSprite(const std::string& key);
    /// The banner hook at the lower edge ("common_down_admob").
    static void showBanner();
    /// Wall-clock seconds since the epoch.
    static long now();
};
