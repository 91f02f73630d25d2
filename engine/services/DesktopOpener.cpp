// Addresses opened on a desktop: the desktop's opener program, as a child process.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Run.h"
#include "engine/core/Log.h"
#include "engine/services/SystemOpener.h"

extern char** environ;

namespace engine::device::system {

bool opensByDefault() {
    if (runOptions().headless) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The address is one argv entry of the opener: nothing in it is ever read by a shell.
void open(std::string program, const std::string& address) {
    std::string argument = address;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log("Open URL failed: " + program + ": " + std::strerror(rc));
        return;
    }
    // Reaped off the event thread; the opener may take its time.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace engine::device::system
