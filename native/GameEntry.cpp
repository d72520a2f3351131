#include "native/GameEntry.h"

#include <memory>

#include "Classes/app/GameApp.h"
#include "Classes/screens/SplashScene.h"
#include "Classes/table/TableScriptCommands.h"
#include "engine/base/Log.h"
#include "engine/platform/AppRunner.h"

int runKestravane(int argc, char** argv) {
    // The application object exists only once the start goes on: a refused start (another
    // copy on the data directory, a second start from the host) builds and tears down nothing
    // the running game relies on.
    // The script is checked before the start goes on: every command it may use exists first.
    TableScriptCommands::registerAll();
    GameApp::registerScriptCommands();
    std::unique_ptr<GameApp> app;
    const int status = kv::AppRunner::run(
        argc, argv,
        [&app]() -> kv::Application* {
            // The start-up hook's one debug line, before the application object exists.
            kv::debugLog("main", "creating the application");
            app = std::make_unique<GameApp>();
            app->setFirstScene(&SplashScene::scene);
            return app.get();
        },
        GameApp::defaults());
    if (app) app->finishTrackingReports();
    app.reset();
    GameApp::joinHostThreads();
    return status;
}
