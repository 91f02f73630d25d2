#pragma once
// Running the app: window or headless, real or virtual clock, optional automation script.
#include <cstdint>
#include <functional>
#include <optional>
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
    std::vector<std::string> extra;              // whatever follows "--", for the app
};

// Parses the command line (the flags listed by --help). Returns false and prints a message on error
// or after --help; sets exitCode (0 for --help, 2 for an unknown flag or a bad value).
bool parseRunOptions(int argc, char** argv, RunOptions& options, int& exitCode);

// Runs the event loop until quit; appStart is called once on the event thread after start-up.
int runApp(const RunOptions& options, std::function<void()> appStart);

// Ends the run after the current event (the exit alert's "Si").
void quit(int exitCode = 0);

// The options of the current run, with the documents and resource folders filled in.
const RunOptions& runOptions();
std::string documentsDirectory();
std::string resourceDirectory();

// "2019-06-14T20:00:00Z" (seconds, fraction and zone optional; "+hh:mm" offsets) -> ms since the epoch.
std::optional<std::int64_t> parseUtcTime(const std::string& iso8601);

}  // namespace engine
