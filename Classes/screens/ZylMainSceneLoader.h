#pragma once
// The layout loader of the home screen.
#include "Classes/screens/ScreenLoader.h"
#include "Classes/screens/ZylMainScene.h"

/// Makes the home screen for the layout class "ZylMainScene".
SCREEN_LOADER(ZylMainSceneLoader, ZylMainScene);
