// Entry point: parse the command line, start the backend and run the application.
#include "Classes/app/GameApp.h"
#include "Classes/app/GameDesktopHost.h"
#include "engine/base/Log.h"
#include "engine/platform/AppRunner.h"

int main(int argc, char** argv) {
    GameDesktopHost::install();
    // The start-up hook's one debug line, before the application object exists.
    kv::debugLog("main", "creating the application");
    GameApp app;
    return kv::AppRunner::run(argc, argv, app);
}
