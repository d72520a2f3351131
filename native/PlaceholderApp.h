#pragma once
#include "engine/scene/Application.h"

/// Stand-in application until the game's own one is wired in: a green screen with the title.
class PlaceholderApp : public kv::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
