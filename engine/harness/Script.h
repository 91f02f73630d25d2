#pragma once
// The automation script runner: the app headless (or windowed) on the virtual clock.
#include <string>

namespace engine::platform {
class Platform;
}

namespace engine::harness {

// Runs the script file against the started app. Returns the exit code: 0 at the end of the script
// or quit, the app's code when it quits, 3 for a script error (reported on stderr as
// "script:LINE: message").
int runScript(const std::string& file, platform::Platform& platform);

}  // namespace engine::harness
