#pragma once
// A run's options from the command line, and what the running program may ask of the run.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What the engine knows of the program built on it, given by the program.
struct Program {
    std::string name;       // in messages and the default documents folder, e.g. "notes"
    std::string title;      // the window's title
    std::string flagsHelp;  // the program's own lines of --help, laid out as the engine's
};

struct RunOptions {
    Program program;
    std::string invokedAs;  // argv[0] without its folders: how --help and flag errors name the program
    bool headless = false;
    int screenWidth = 768, screenHeight = 1024;  // pixels
    std::string script;                          // automation script file
    std::string now;                             // ISO-8601 UTC start of the virtual clock
    std::string locale;                          // device language, e.g. "es-CO"
    std::string platform = "desktop";            // android | ios | desktop
    std::string documents;                       // documents directory
    std::string resources;                       // resource folder (holds images/)
    std::vector<std::string> programFlags;       // the flags before "--" the engine does not know, with
                                                 // their values, in order: the program parses them
    std::vector<std::string> extra;              // whatever follows "--", for the program
};

// Parses the engine's flags (listed by --help with options.program's own) into options, which
// already holds the program. Returns false and prints a message on error or after --help; sets
// exitCode (0 for --help, 2 for a bad value).
bool parseRunOptions(int argc, char** argv, RunOptions& options, int& exitCode);

// For a program refusing one of its flags: "NAME: message (see --help)" on stderr, as the engine
// says it of its own. Returns 2, the exit code of a bad command line.
int refuseCommandLine(const RunOptions& options, const std::string& message);

// Splits "--name=value" into its two halves; a flag without "=" has no value here.
std::pair<std::string, std::optional<std::string>> splitFlag(const std::string& arg);

// Ends the run after the current event.
void quit(int exitCode = 0);

// The options of the current run, with the documents and resource folders filled in.
const RunOptions& runOptions();
std::string documentsDirectory();
std::string resourceDirectory();

// "2019-06-14T20:00:00Z" (seconds, fraction and zone optional; "+hh:mm" offsets) -> ms since the epoch.
std::optional<std::int64_t> parseUtcTime(const std::string& iso8601);

// For the runner, the platform loop and the harness: the state of the run.
namespace detail {

// A new run with these options (the folders filled in): no quit asked, no failure.
void beginRun(const RunOptions& options);
bool quitRequested();
int quitCode();
// An exception that reached the loop: logged, and the run ends with a failure.
void loopFailed(const char* what);
bool runFailed();
// loop::advanceTo, with exceptions stopped at the loop (logged; the run then ends).
void advanceGuarded(std::int64_t t);

}  // namespace detail
}  // namespace engine
