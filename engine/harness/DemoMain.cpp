// The engine's demo program: the demo scene, for the engine's own tests and screenshots.
#include "engine/harness/App.h"
#include "engine/harness/DemoScene.h"

int main(int argc, char** argv) {
    engine::RunOptions options{.program = {.name = "engine-demo", .title = "Engine demo", .flagsHelp = ""}};
    int exitCode = 0;
    if (!engine::parseRunOptions(argc, argv, options, exitCode)) return exitCode;
    // It has no flags of its own.
    if (!options.programFlags.empty())
        return engine::refuseCommandLine(options, "unknown flag " + options.programFlags[0]);
    return engine::runApp(options, engine::harness::startDemoScene);
}
