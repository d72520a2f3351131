// Entry point: parse the command line, start the backend and run the application.
#include "engine/platform/AppRunner.h"
#include "native/PlaceholderApp.h"

int main(int argc, char** argv) {
    PlaceholderApp app;
    return kv::AppRunner::run(argc, argv, app);
}
