#pragma once
// Running the app: window or headless, real or virtual clock, optional automation script.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
    bool headless = false;
    int screenWidth = 768, screenHeight = 1024;  // pixels
    std::string script;                          // automation script file
    std::string now;                             // ISO-8601 UTC start of the virtual clock
    std::string locale;                          // device language, e.g. "es-CO"
    std::string platform = "desktop";            // android | ios | desktop
    std::string documents;                       // documents directory
    std::string resources;                       // resource folder (holds images/)
    std::string feed;                            // feed base address, for the app
    std::string settings;                        // app settings file
    std::vector<std::string> extra;              // unrecognised --key value pairs, for the app
};

// Parses the command line (the flags listed by --help). Returns false and prints a message on error;
// sets exitCode (0 for --help).
bool parseRunOptions(int argc, char** argv, RunOptions& options, int& exitCode);

// Runs the event loop until quit; appStart is called once on the event thread after start-up.
int runApp(const RunOptions& options, std::function<void()> appStart);

// Ends the run after the current event (the exit alert's "Si").
void quit(int exitCode = 0);

const RunOptions& runOptions();
std::string documentsDirectory();
std::string resourceDirectory();

}  // namespace engine
