#pragma once
// The layout loader of the game chooser.
#include "Classes/screens/ScreenLoader.h"
#include "Classes/screens/ZylChooseScene.h"

/// Makes the game chooser for the layout class "ZylChooseScene".
SCREEN_LOADER(ZylChooseSceneLoader, ZylChooseScene);
