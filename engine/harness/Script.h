#pragma once
// The automation script runner: the app headless (or windowed) on the virtual clock.
#include <optional>
#include <string>

namespace engine::platform {
class Platform;
}

namespace engine::harness {

// The lines of a script file: at most 1 MiB, from a regular file (never a device, a FIFO or a
// folder, which could hold the run forever or feed it without end). None, with the reason in
// error, otherwise.
std::optional<std::string> readScriptFile(const std::string& file, std::string& error);

// Runs the script (the text readScriptFile gave) against the started app. Returns the exit code: 0 at the
// end of the script or quit, the app's code when it quits, 3 for a script error (reported on
// stderr as "script:LINE: message").
int runScript(const std::string& script, platform::Platform& platform);

}  // namespace engine::harness
