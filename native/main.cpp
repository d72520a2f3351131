// Entry point: parse the command line, start the backend and run the application.
#include "Classes/app/GameDesktopHost.h"
#include "native/GameEntry.h"

int main(int argc, char** argv) {
    GameDesktopHost::install();
    return runKestravane(argc, argv);
}
