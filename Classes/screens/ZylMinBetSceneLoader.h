#pragma once
// The layout loader of the minimum-bet prompt.
#include "Classes/screens/ScreenLoader.h"
#include "Classes/screens/ZylMinBetScene.h"

/// Makes the minimum-bet prompt for the layout class "ZylMinBetScene".
SCREEN_LOADER(ZylMinBetSceneLoader, ZylMinBetScene);
