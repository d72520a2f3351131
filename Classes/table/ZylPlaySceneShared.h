#pragma once
// Helpers shared by the ZylPlayScene*.cpp files (the play table split by concern); not for other
// code.
#include "Classes/cards/Config.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/table/TableServices.h"

namespace zyl_play_scene {

inline constexpr int kHoldTagBase = 10010;
inline constexpr const char* kTickKey = "scheduleTick1";
inline constexpr const char* kFlashKey = "stopShowFlash";
inline const kv::Color3B kReadoutColour{229, 246, 118};
// Widest a meter reading is drawn: the read-out panels are 140 to 144 points wide, so a long
// balance shrinks to stay inside its panel.
inline constexpr float kReadoutFitWidth = 124;

/// The deal and draw speed setting as a factor of the configured delays: normal 1, fast 0.4,
/// instant 0 (the whole deal or draw happens in one frame).
inline float speedFactor() {
    GameStates* s = TableServices::states();
    switch (s ? s->getSpeed() : 0) {
    case 1: return 0.4f;
    case 2: return 0.0f;
    default: return 1.0f;
    }
}

inline float dealDelay() { return TableServices::record().getcard_DealDelay() * speedFactor(); }

inline float winLoseDelay() { return TableServices::record().getWin_Lose_Delay(); }

inline float minBetPromptDelay() { return TableServices::record().getDelayTime(); }

inline int randomNumber(int low, int high) { return Config::getRandomNumber(low, high); }

inline kv::Sprite* frameSprite(const char* key) { return TableServices::frameSprite(key); }

inline void addAtlas(const char* plistKey, const char* pngKey) { TableServices::addAtlas(plistKey, pngKey); }

}  // namespace zyl_play_scene
