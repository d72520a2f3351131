#pragma once
// The layout loader of the help screen.
#include "Classes/screens/ScreenLoader.h"
#include "Classes/screens/ZylHelpScene.h"

/// Makes the screen for the layout class "ZylHelpScene".
SCREEN_LOADER(ZylHelpSceneLoader, ZylHelpScene);
