#pragma once
// The layout loader of the out-of-credits screen.
#include "Classes/screens/ScreenLoader.h"
#include "Classes/screens/ZylBrokeScene.h"

/// Makes the out-of-credits screen for the layout class "ZylBrokeScene".
SCREEN_LOADER(ZylBrokeSceneLoader, ZylBrokeScene);
