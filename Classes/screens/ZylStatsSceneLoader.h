#pragma once
// The layout loader of the statistics screen.
#include "Classes/screens/ScreenLoader.h"
#include "Classes/screens/ZylStatsScene.h"

/// Makes the statistics screen for the layout class "ZylStatsScene".
SCREEN_LOADER(ZylStatsSceneLoader, ZylStatsScene);
