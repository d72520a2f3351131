#pragma once
#include <string>

#include "engine/base/Vec2.h"

class Config;
class GameApp;
class GameStates;
class Sound;
struct VariantRules;

/// The table's short ways to the application's services: the configuration record, the state
/// store, the sound player, the sound setting and resource look-ups. Nothing is owned here; every
/// call asks the application object afresh (null before launch, which tests may rely on).
class TableServices {
public:
    static GameApp* app();
    static Config* config();
    static GameStates* states();
    static Sound* sound();
    /// The sound setting; false when there is no application.
    static bool soundOn();
    /// The configured maximum bet of a variant (its row's default without a configuration).
    static int maxBet(const VariantRules& variant);
    /// The configured minimum bet of a variant (its row's default without a configuration).
    static int minBet(const VariantRules& variant);
    /// The file or frame name of a resource key ("" when absent).
    static std::string res(const std::string& key);
    /// The design position of an item key ((0, 0) when absent).
    static kv::Vec2 pos(const std::string& key);
};
