// Entry point: parse the command line, start the backend and run the application.
#include "Classes/app/GameApp.h"
#include "Classes/app/GameDesktopHost.h"
#include "engine/platform/AppRunner.h"

int main(int argc, char** argv) {
    GameDesktopHost::install();
    GameApp app;
    return kv::AppRunner::run(argc, argv, app);
}
