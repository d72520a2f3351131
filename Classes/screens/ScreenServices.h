#pragma once
// The name the screens' code uses for the application's services.
#include "Classes/app/GameServices.h"

/// The name the screens' code uses for the application's service façade.
using ScreenServices = GameServices;
