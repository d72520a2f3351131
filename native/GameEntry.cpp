#include "native/GameEntry.h"

#include "Classes/app/GameApp.h"
#include "Classes/screens/SplashScene.h"
#include "Classes/table/TableScriptCommands.h"
#include "engine/base/Log.h"
#include "engine/platform/AppRunner.h"

int runKestravane(int argc, char** argv) {
    // The start-up hook's one debug line, before the application object exists.
    kv::debugLog("main", "creating the application");
    TableScriptCommands::registerAll();
    GameApp app;
    app.setFirstScene(&SplashScene::scene);
    const int status = kv::AppRunner::run(argc, argv, app, GameApp::defaults());
    app.finishTrackingReports();
    return status;
}
