#pragma once
// The layout loader of the settings overlay.
#include "Classes/screens/ScreenLoader.h"
#include "Classes/screens/ZylSettingScene.h"

/// Makes the settings overlay for the layout class "ZylSettingScene".
SCREEN_LOADER(ZylSettingSceneLoader, ZylSettingScene);
