#pragma once
// The layout loader of the paytable overlay.
#include "Classes/screens/ScreenLoader.h"
#include "Classes/screens/ZylPaytableScene.h"

/// Makes the paytable overlay for the layout class "ZylPaytableScene".
SCREEN_LOADER(ZylPaytableSceneLoader, ZylPaytableScene);
