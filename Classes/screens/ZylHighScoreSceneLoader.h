#pragma once
// The layout loader of the high score screen.
#include "Classes/screens/ScreenLoader.h"
#include "Classes/screens/ZylHighScoreScene.h"

/// Makes the screen for the layout class "ZylHighScoreScene".
SCREEN_LOADER(ZylHighScoreSceneLoader, ZylHighScoreScene);
