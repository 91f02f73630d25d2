// The golmundo binary on the demo scene (until the app's start-up takes its place).
#include "engine/core/App.h"
#include "engine/harness/DemoScene.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    int exitCode = 0;
    if (!engine::parseRunOptions(argc, argv, options, exitCode)) return exitCode;
    return engine::runApp(options, engine::harness::startDemoScene);
}
