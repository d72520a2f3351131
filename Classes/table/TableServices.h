#pragma once
// The name the table's code uses for the application's services.
#include "Classes/app/GameServices.h"

/// The name the table's code uses for the application's service façade.
using TableServices = GameServices;
